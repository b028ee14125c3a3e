// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/SkinPictures.h"

#include "gui/pictures/PictureMatch.h"
#include "gui/pictures/ScreenFit.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// A paint program may write a new file and rename it over the old one; what changed is read once
// it has settled.
constexpr int ChangeDelayMilliseconds = 250;

QString sectionOf(std::size_t index)
{
    return QString::fromLatin1(tarvilo::SkinElements[index].Section);
}

// The picture of the file as a screen's: one lying on its side is refused.
PictureFile readScreenPicture(const QString& path)
{
    PictureFile picture = ReadPicture(path);
    const QSize size = picture.image.size();
    if (picture.isRead() && FitToScreen(size).kind == ScreenFit::Kind::Refused) {
        picture.image = QImage();
        picture.error = QStringLiteral("„%1“: %2 × %3 px liegt quer; die Bildschirme stehen "
                                       "hochkant (%4 × %5)")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(DeviceScreenSize.width())
                            .arg(DeviceScreenSize.height());
    }
    return picture;
}

// Reads the picture again from its file; one that cannot be read now stays chosen with the error.
void readAgain(std::optional<PictureFile>& picture, bool ofScreen, QStringList& errors)
{
    picture = ofScreen ? readScreenPicture(picture->path) : ReadPicture(picture->path);
    if (!picture->isRead())
        errors << picture->error;
}

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

SkinPictures::SkinPictures(QObject* parent) : QObject(parent)
{
    m_changeDelay.setSingleShot(true);
    m_changeDelay.setInterval(ChangeDelayMilliseconds);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        m_changedFiles.insert(path);
        m_changeDelay.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &SkinPictures::findChangedFiles);
    connect(&m_changeDelay, &QTimer::timeout, this, &SkinPictures::readChangedFiles);
}

const PictureFile* SkinPictures::elementPicture(std::size_t index) const
{
    return m_elements[index] ? &*m_elements[index] : nullptr;
}

const PictureFile* SkinPictures::screenPicture(tarvilo::Screen screen) const
{
    const std::optional<PictureFile>& picture =
        screen == tarvilo::Screen::Map ? m_map : m_schematic;
    return picture ? &*picture : nullptr;
}

bool SkinPictures::isEmpty() const
{
    return !m_map && !m_schematic && std::ranges::none_of(m_elements, [](const auto& picture) {
        return picture.has_value();
    });
}

QStringList SkinPictures::loadFolder(const QString& folder)
{
    const FolderListing listing = ListFolder(folder);
    if (!listing.error.isEmpty())
        return {listing.error};
    std::vector<QString> sections;
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i)
        sections.push_back(sectionOf(i));
    const std::vector<PictureMatch> matches = MatchPictures(listing.names, sections);
    if (std::ranges::all_of(matches,
                            [](const PictureMatch& match) { return match.file.isEmpty(); }))
        return {QStringLiteral("Ordner „%1“: kein Bild mit dem Namen eines Elements "
                               "(wie „zoomin.png“)")
                    .arg(folder)};
    QStringList errors;
    QStringList choices;
    int shown = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        m_elements[i].reset();
        if (matches[i].file.isEmpty())
            continue;
        m_elements[i] = ReadPicture(joined(folder, matches[i].file));
        if (!m_elements[i]->isRead()) {
            errors << m_elements[i]->error;
            continue;
        }
        ++shown;
        if (!matches[i].passedOver.isEmpty())
            choices << QStringLiteral("%1: „%2“ statt „%3“")
                           .arg(sections[i], matches[i].file,
                                matches[i].passedOver.join(QStringLiteral("“, „")));
    }
    QString report =
        QStringLiteral("%1 von %2 Elementen mit Bild").arg(shown).arg(tarvilo::SkinElementCount);
    if (!choices.isEmpty())
        report += QStringLiteral("; ") + choices.join(QStringLiteral("; "));
    watchFiles();
    emit changed();
    emit reported(report);
    return errors;
}

QString SkinPictures::assign(std::size_t index, const QString& path)
{
    m_elements[index] = ReadPicture(path);
    watchFiles();
    emit changed();
    return m_elements[index]->error;
}

void SkinPictures::remove(std::size_t index)
{
    if (!m_elements[index])
        return;
    m_elements[index].reset();
    watchFiles();
    emit changed();
}

QString SkinPictures::setScreenPicture(tarvilo::Screen screen, const QString& path)
{
    std::optional<PictureFile>& picture = screen == tarvilo::Screen::Map ? m_map : m_schematic;
    picture = readScreenPicture(path);
    watchFiles();
    emit changed();
    const QSize size = picture->image.size();
    if (const QString text = FitText(size, FitToScreen(size)); !text.isEmpty())
        emit reported(text);
    return picture->error;
}

void SkinPictures::removeScreenPicture(tarvilo::Screen screen)
{
    std::optional<PictureFile>& picture = screen == tarvilo::Screen::Map ? m_map : m_schematic;
    if (!picture)
        return;
    picture.reset();
    watchFiles();
    emit changed();
}

QStringList SkinPictures::choose(const PictureChoice& choice)
{
    QStringList errors;
    if (!choice.folder.isEmpty())
        errors << loadFolder(choice.folder);
    for (const auto& [screen, path] : {std::pair{tarvilo::Screen::Map, choice.mapPicture},
                                       {tarvilo::Screen::Schematic, choice.schematicPicture}}) {
        if (!path.isEmpty())
            if (QString error = setScreenPicture(screen, path); !error.isEmpty())
                errors << std::move(error);
    }
    setOutlined(choice.outlines);
    return errors;
}

QStringList SkinPictures::reload()
{
    QStringList errors;
    for (std::optional<PictureFile>* picture : {&m_map, &m_schematic})
        if (*picture)
            readAgain(*picture, true, errors);
    for (std::optional<PictureFile>& picture : m_elements)
        if (picture)
            readAgain(picture, false, errors);
    watchFiles();
    emit changed();
    return errors;
}

void SkinPictures::readChangedFiles()
{
    const QSet<QString> changedFiles = std::exchange(m_changedFiles, {});
    const auto changedOne = [&changedFiles](const std::optional<PictureFile>& picture) {
        return picture && changedFiles.contains(picture->path);
    };
    QStringList errors;
    for (std::optional<PictureFile>* picture : {&m_map, &m_schematic})
        if (changedOne(*picture))
            readAgain(*picture, true, errors);
    for (std::optional<PictureFile>& picture : m_elements)
        if (changedOne(picture))
            readAgain(picture, false, errors);
    watchFiles();
    emit changed();
    if (!errors.isEmpty())
        emit reported(errors.join(QStringLiteral("; ")));
}

void SkinPictures::findChangedFiles()
{
    // Only the chosen pictures are compared, however many other files the folders hold.
    const auto compare = [this](const std::optional<PictureFile>& picture) {
        if (picture && StampOf(picture->path) != picture->stamp)
            m_changedFiles.insert(picture->path);
    };
    compare(m_map);
    compare(m_schematic);
    std::ranges::for_each(m_elements, compare);
    if (!m_changedFiles.isEmpty())
        m_changeDelay.start();
}

void SkinPictures::watchFiles()
{
    QStringList files;
    QStringList folders;
    const auto add = [&files, &folders](const std::optional<PictureFile>& picture) {
        if (!picture)
            return;
        files << picture->path;
        folders << QFileInfo(picture->path).absolutePath();
    };
    add(m_map);
    add(m_schematic);
    std::ranges::for_each(m_elements, add);
    files.removeDuplicates();
    folders.removeDuplicates();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    // A file renamed over the old one is a new file, which the old watch no longer follows; one
    // that is missing comes back through its folder's watch.
    for (const QStringList& paths : {files, folders})
        for (const QString& path : paths)
            if (QFileInfo::exists(path))
                m_watcher.addPath(path);
    // A change while no watch was on the file shows in its stamp.
    findChangedFiles();
}

void SkinPictures::setOutlined(bool outlined)
{
    if (outlined == m_outlined)
        return;
    m_outlined = outlined;
    emit changed();
}

void SkinPictures::setOpacity(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_opacity)
        return;
    m_opacity = percent;
    emit changed();
}

void SkinPictures::setTransparentColour(TransparentColour colour)
{
    if (colour == m_transparentColour)
        return;
    m_transparentColour = colour;
    emit changed();
}
