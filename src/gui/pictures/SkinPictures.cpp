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

// The keys of the pictures: an element's is its catalogue index, after them the screens'.
constexpr int MapKey = int(tarvilo::SkinElementCount);
// Has to stay the largest key, as the loops over the pictures run from 0 up to it.
constexpr int SchematicKey = MapKey + 1;

int screenKey(tarvilo::Screen screen)
{
    return screen == tarvilo::Screen::Map ? MapKey : SchematicKey;
}

// Relies on the screens' keys lying above those of the elements.
PictureUse useOf(int key)
{
    return key >= MapKey ? PictureUse::Screen : PictureUse::Element;
}

QString sectionOf(std::size_t index)
{
    return QString::fromLatin1(tarvilo::SkinElements[index].Section);
}

QString joined(const QString& folder, const QString& name)
{
    // "/skins" and "/skins/" both give "/skins/route.png", so a trailing slash does not make one
    // file look like two where paths are compared as strings.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

// Wires two paths together. Changes on disk gather in m_changedFiles, and each one restarts the
// single-shot timer, so readChangedFiles() runs once no change has come for 250 ms. Finished reads
// come through take(), which stores the picture, and idle() leads to settle(), which reports on
// the whole batch at once.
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
    connect(&m_reading, &PictureReading::read, this, &SkinPictures::take);
    connect(&m_reading, &PictureReading::idle, this, &SkinPictures::settle);
}

// The pointer leads into m_elements itself, so it must not be kept across a change: removing the
// picture or choosing another file ends the record it points to.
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

// A picture that failed or is still being read counts as present here.
bool SkinPictures::isEmpty() const
{
    return !m_map && !m_schematic && std::ranges::none_of(m_elements, [](const auto& picture) {
        return picture.has_value();
    });
}

std::optional<PictureFile>& SkinPictures::chosen(int key)
{
    return key == MapKey ? m_map : key == SchematicKey ? m_schematic : m_elements[std::size_t(key)];
}

// Starts a read whose result arrives later in take(). PictureReading lets a newer request replace
// an older one of the same key, so one reason per key in m_pending is enough.
void SkinPictures::ask(int key, const QString& path, Reading why)
{
    std::optional<PictureFile>& picture = chosen(key);
    // The picture of the same file stays shown while it is read again.
    if (!picture || picture->path != path) {
        // Another file starts with an unread record, so the old picture is gone at once. reload()
        // passes the record's own path by reference; it compares equal, so emplace() does not
        // destroy the string in use.
        picture.emplace();
        picture->path = path;
    }
    // A picture chosen while it is read again for a change is the designer's to hear of.
    m_pending[key] = std::max(why, m_pending.value(key, Reading::Changed));
    m_reading.request({{key, path, useOf(key)}});
}

void SkinPictures::take(int key, const PictureFile& picture)
{
    const Reading why = m_pending.take(key);
    std::optional<PictureFile>& before = chosen(key);
    // Compared before the record is overwritten. A reload that fails on the same path with the
    // same stamp and error is not raised as an error again, whereas a newly chosen picture that
    // fails is. A failure after a change on disk becomes a notice only.
    const bool toldBefore = before && !before->isRead() && before->path == picture.path &&
                            before->stamp == picture.stamp && before->error == picture.error;
    before = picture;
    if (!picture.isRead()) {
        m_notices << picture.error;
        if (why == Reading::Chosen || (why == Reading::Reloaded && !toldBefore))
            m_errors << picture.error;
    }
    if (useOf(key) == PictureUse::Screen) {
        m_screenDue = true;
        // The same text is kept once: two screens with pictures of 300 × 400 px give one line.
        if (const QString fit = FitText(picture.size, FitToScreen(picture.size));
            picture.isRead() && !fit.isEmpty() && !m_fits.contains(fit))
            m_fits << fit;
    } else {
        m_countDue = true;
    }
    // This also compares the stamps, so a file that changed while it was being read is read again.
    watchFiles();
    emit changed();
}

// Runs on idle() and directly after removals, which may have nothing to wait for. While reads are
// outstanding it does nothing, and the idle() after them brings it back with what has gathered in
// the meantime.
void SkinPictures::settle()
{
    if (m_reading.isBusy())
        return;
    const bool countDue = std::exchange(m_countDue, false);
    if (countDue || std::exchange(m_screenDue, false)) {
        QStringList line = std::exchange(m_fits, {}) + std::exchange(m_notices, {});
        // m_folderChoices is empty or begins with its own "; ", so it is appended to the count
        // without a separator.
        if (countDue)
            line.prepend(shownCount() + std::exchange(m_folderChoices, {}));
        emit reported(line.join(QStringLiteral("; ")));
    }
    // While waitUntilRead() waits, errors stay in the members, as it returns them to its caller
    // instead of having them emitted.
    if (!m_folderError.isEmpty() && !m_waiting)
        emit refused(std::exchange(m_folderError, {}));
    if (!m_errors.isEmpty() && !m_waiting)
        emit failed(std::exchange(m_errors, {}));
}

QString SkinPictures::shownCount() const
{
    const auto shown = std::ranges::count_if(
        m_elements, [](const auto& picture) { return picture && picture->isRead(); });
    return QStringLiteral("%1 von %2 Elementen mit Bild").arg(shown).arg(tarvilo::SkinElementCount);
}

// Replaces the pictures of all elements, those assigned singly included: a matched element is read
// anew and an unmatched one is emptied. A refused folder leaves the present pictures and m_folder
// as they are. The index of a match is also the key of its element.
void SkinPictures::loadFolder(const QString& folder)
{
    const auto refuse = [this](const QString& error) {
        m_folderError = error;
        // Queued, so refused() comes after this call has returned, and a waitUntilRead() that
        // follows directly can still collect the error itself.
        QMetaObject::invokeMethod(this, &SkinPictures::settle, Qt::QueuedConnection);
    };
    const FolderListing listing = ListFolder(folder);
    if (!listing.error.isEmpty())
        return refuse(listing.error);
    std::vector<QString> sections;
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i)
        sections.push_back(sectionOf(i));
    const std::vector<PictureMatch> matches = MatchPictures(listing.names, sections);
    if (std::ranges::all_of(matches,
                            [](const PictureMatch& match) { return match.file.isEmpty(); }))
        return refuse(QStringLiteral("Ordner „%1“: keine Datei darin heißt wie ein Element, "
                                     "etwa „route.png“, „zoomin.png“ oder „schematic.png“")
                          .arg(folder));
    m_folder = folder;
    QString choices;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const int key = int(i);
        if (matches[i].file.isEmpty()) {
            // Withdrawn before the record is emptied, or a read already under way would fill it
            // again through take().
            m_reading.withdraw(key);
            m_pending.remove(key);
            m_elements[i].reset();
            continue;
        }
        ask(key, joined(folder, matches[i].file), Reading::Chosen);
        // For two files of the section route this adds "; route: „route.png“ statt „route.bmp“".
        if (!matches[i].passedOver.isEmpty())
            choices += QStringLiteral("; %1: „%2“ statt „%3“")
                           .arg(sections[i], matches[i].file,
                                matches[i].passedOver.join(QStringLiteral("“, „")));
    }
    m_folderChoices = choices;
    watchFiles();
    emit changed();
}

// The file is not watched yet; take() sees to that once the picture has been read.
void SkinPictures::assign(std::size_t index, const QString& path)
{
    ask(int(index), path, Reading::Chosen);
    emit changed();
}

void SkinPictures::removeElementPictures()
{
    m_folder.clear();
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i) {
        m_reading.withdraw(int(i));
        m_pending.remove(int(i));
        // Has to come before the reset. The new count is reported only if at least one element had
        // a picture; the screens' pictures stay.
        m_countDue |= m_elements[i].has_value();
        m_elements[i].reset();
    }
    watchFiles();
    emit changed();
    settle();
}

void SkinPictures::remove(std::size_t index)
{
    // Without a picture there is nothing to withdraw or report, and changed() is not emitted.
    if (!m_elements[index])
        return;
    m_reading.withdraw(int(index));
    m_pending.remove(int(index));
    m_elements[index].reset();
    m_countDue = true;
    watchFiles();
    emit changed();
    settle();
}

void SkinPictures::setScreenPicture(tarvilo::Screen screen, const QString& path)
{
    ask(screenKey(screen), path, Reading::Chosen);
    emit changed();
}

void SkinPictures::removeScreenPicture(tarvilo::Screen screen)
{
    std::optional<PictureFile>& picture = chosen(screenKey(screen));
    if (!picture)
        return;
    m_reading.withdraw(screenKey(screen));
    m_pending.remove(screenKey(screen));
    picture.reset();
    m_screenDue = true;
    watchFiles();
    emit changed();
    settle();
}

void SkinPictures::choose(const PictureChoice& choice)
{
    // A refused folder does not keep the screens' pictures below from being set.
    if (!choice.folder.isEmpty())
        loadFolder(choice.folder);
    for (const auto& [screen, path] : {std::pair{tarvilo::Screen::Map, choice.mapPicture},
                                       {tarvilo::Screen::Schematic, choice.schematicPicture}}) {
        if (!path.isEmpty())
            setScreenPicture(screen, path);
    }
    // What is not asked for stays as it is, as chosen by a project, say.
    if (choice.outlines)
        setOutlined(true);
    if (choice.transparentColour != TransparentColour::None)
        setTransparentColour(choice.transparentColour);
}

// Asks again for each chosen file, failed ones too, so that a picture whose file has since been
// repaired appears. The folder is not listed again, so files added to it are not picked up here.
void SkinPictures::reload()
{
    for (int key = 0; key <= SchematicKey; ++key)
        if (const std::optional<PictureFile>& picture = chosen(key))
            ask(key, picture->path, Reading::Reloaded);
}

QStringList SkinPictures::waitUntilRead()
{
    m_waiting = true;
    m_reading.waitForAll();
    // Needed where nothing was being read: waitForAll() then returns at once without an idle(),
    // and the report would be left undone. m_waiting is still set here, so the errors are kept for
    // the return value.
    settle();
    m_waiting = false;
    QStringList errors = std::exchange(m_errors, {});
    if (!m_folderError.isEmpty())
        errors.prepend(std::exchange(m_folderError, {}));
    return errors;
}

// The set is emptied first, so changes from now on gather for the next round. One file may serve
// several keys, and each is read again; paths that are no longer chosen are dropped.
void SkinPictures::readChangedFiles()
{
    const QSet<QString> changedFiles = std::exchange(m_changedFiles, {});
    for (int key = 0; key <= SchematicKey; ++key)
        if (const std::optional<PictureFile>& picture = chosen(key);
            picture && changedFiles.contains(picture->path))
            ask(key, picture->path, Reading::Changed);
}

void SkinPictures::findChangedFiles()
{
    // Only the chosen pictures are compared, however many other files the folders hold; one
    // being read is compared once it is.
    for (int key = 0; key <= SchematicKey; ++key)
        if (const std::optional<PictureFile>& picture = chosen(key);
            picture && !m_pending.contains(key) && StampOf(picture->path) != picture->stamp)
            m_changedFiles.insert(picture->path);
    // Also restarts the delay for changes noted earlier, so they are read together with the new
    // ones.
    if (!m_changedFiles.isEmpty())
        m_changeDelay.start();
}

// Sets the watches anew from the chosen pictures, so it has to run after a picture is stored or
// removed. Folders are watched besides the files, since a file that does not exist cannot be
// watched itself.
void SkinPictures::watchFiles()
{
    QStringList files;
    QStringList folders;
    for (int key = 0; key <= SchematicKey; ++key)
        if (const std::optional<PictureFile>& picture = chosen(key)) {
            files << picture->path;
            folders << QFileInfo(picture->path).absolutePath();
        }
    files.removeDuplicates();
    folders.removeDuplicates();
    // Qt prints a warning when removePaths() gets an empty list.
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
    // Limited before the comparison, so 150 at an opacity of 100 changes nothing and emits no
    // signal.
    percent = std::clamp(percent, 0, 100);
    if (percent == m_opacity)
        return;
    m_opacity = percent;
    emit changed();
}

void SkinPictures::setTransparentColour(TransparentColour colour)
{
    // Emitting without a change would make the previews compute the faces of all elements again.
    if (colour == m_transparentColour)
        return;
    m_transparentColour = colour;
    emit changed();
}
