// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/SkinPicturesMenu.h"

#include "gui/dialogs/MessageBoxes.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/PreviewControls.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/selection/ElementSelection.h"
#include "layout/SkinElements.h"

#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QImageReader>
#include <optional>

namespace {

QAction* command(QMenu* menu, const QString& text, const char* name)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1StringView(name));
    return action;
}

// A radio entry of the group in the menu.
QAction* choice(QMenu* menu, QActionGroup* group, const QString& text, bool checked)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    group->addAction(action);
    return action;
}

std::size_t catalogueIndex(const tarvilo::TSkinElement& element)
{
    return static_cast<std::size_t>(&element - tarvilo::SkinElements.data());
}

// "Bilder" with every format the image readers here know, and "Alle Dateien".
QStringList pictureFilters()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return {QStringLiteral("Bilder (%1)").arg(patterns.join(u' ')),
            QStringLiteral("Alle Dateien (*)")};
}

std::optional<QString> askFor(QWidget* parent, const QString& title, bool folder)
{
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(pictureFilters());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

SkinPicturesMenu::SkinPicturesMenu(SkinPictures& pictures, PreviewControls& previews,
                                   ElementSelection& selection, LayoutHistory& history,
                                   QWidget* parent)
    : QMenu(QStringLiteral("Skin-&Bilder"), parent), m_pictures(pictures), m_previews(previews),
      m_selection(selection), m_history(history)
{
    setObjectName(QStringLiteral("skinPicturesMenu"));
    createScreenActions();
    addSeparator();
    createElementActions();
    addSeparator();
    createShowingActions();
    connect(&m_pictures, &SkinPictures::changed, this, &SkinPicturesMenu::enableActions);
    connect(&m_selection, &ElementSelection::changed, this, &SkinPicturesMenu::enableActions);
    enableActions();
}

void SkinPicturesMenu::createScreenActions()
{
    using tarvilo::Screen;
    mapPicture = command(this, QStringLiteral("Bild für die Kartenansicht …"), "mapPicture");
    schematicPicture =
        command(this, QStringLiteral("Bild für die Schemaansicht …"), "schematicPicture");
    removeMapPicture =
        command(this, QStringLiteral("Bild der Kartenansicht entfernen"), "removeMapPicture");
    removeSchematicPicture =
        command(this, QStringLiteral("Bild der Schemaansicht entfernen"), "removeSchematicPicture");
    connect(mapPicture, &QAction::triggered, this, [this] { askForScreenPicture(Screen::Map); });
    connect(schematicPicture, &QAction::triggered, this,
            [this] { askForScreenPicture(Screen::Schematic); });
    connect(removeMapPicture, &QAction::triggered, this,
            [this] { m_pictures.removeScreenPicture(Screen::Map); });
    connect(removeSchematicPicture, &QAction::triggered, this,
            [this] { m_pictures.removeScreenPicture(Screen::Schematic); });
}

void SkinPicturesMenu::createElementActions()
{
    folder = command(this, QStringLiteral("Bilder aus &Ordner …"), "picturesFolder");
    reload = command(this, QStringLiteral("Skin-Bilder neu laden"), "reloadPictures");
    reload->setShortcut(Qt::Key_F5);
    connect(folder, &QAction::triggered, this, &SkinPicturesMenu::askForFolder);
    connect(reload, &QAction::triggered, this, [this] { showErrors(m_pictures.reload()); });

    // Not in this menu: the window places them in "&Element" and the context menu.
    adoptSize = new QAction(QStringLiteral("Größe vom &Bild übernehmen"), this);
    adoptSize->setObjectName(QStringLiteral("adoptPictureSize"));
    assignPicture = new QAction(QStringLiteral("Bild zuweisen …"), this);
    assignPicture->setObjectName(QStringLiteral("assignPicture"));
    removePicture = new QAction(QStringLiteral("Bild entfernen"), this);
    removePicture->setObjectName(QStringLiteral("removePicture"));
    connect(adoptSize, &QAction::triggered, this, &SkinPicturesMenu::adoptSizes);
    connect(assignPicture, &QAction::triggered, this, &SkinPicturesMenu::askForElementPicture);
    connect(removePicture, &QAction::triggered, this, [this] {
        for (const tarvilo::TSkinElement* element : m_selection.elements())
            m_pictures.remove(catalogueIndex(*element));
    });
}

void SkinPicturesMenu::createShowingActions()
{
    outlines = command(this, QStringLiteral("Elemente nur als &Rahmen"), "outlines");
    outlines->setCheckable(true);
    connect(outlines, &QAction::toggled, &m_pictures, &SkinPictures::setOutlined);
    connect(&m_pictures, &SkinPictures::changed, this,
            [this] { outlines->setChecked(m_pictures.isOutlined()); });

    QMenu* opacity = addMenu(QStringLiteral("Deckkraft des Bildes"));
    auto* opacityGroup = new QActionGroup(this);
    for (const int percent : {25, 50, 75, 100}) {
        QAction* action = choice(opacity, opacityGroup, QStringLiteral("%1 %").arg(percent),
                                 percent == m_pictures.opacity());
        opacities << action;
        connect(action, &QAction::triggered, this,
                [this, percent] { m_pictures.setOpacity(percent); });
    }

    QMenu* transparent = addMenu(QStringLiteral("Durchsichtige Farbe"));
    auto* transparentGroup = new QActionGroup(this);
    using enum TransparentColour;
    for (const auto& [text, colour] : {std::pair{QStringLiteral("keine"), None},
                                       {QStringLiteral("Weiß"), White},
                                       {QStringLiteral("Magenta (255, 0, 255)"), Magenta},
                                       {QStringLiteral("Farbe links unten"), BottomLeft}}) {
        QAction* action =
            choice(transparent, transparentGroup, text, colour == m_pictures.transparentColour());
        transparentColours << action;
        connect(action, &QAction::triggered, this,
                [this, colour] { m_pictures.setTransparentColour(colour); });
    }
}

void SkinPicturesMenu::enableActions()
{
    using tarvilo::Screen;
    removeMapPicture->setEnabled(m_pictures.screenPicture(Screen::Map) != nullptr);
    removeSchematicPicture->setEnabled(m_pictures.screenPicture(Screen::Schematic) != nullptr);
    reload->setEnabled(!m_pictures.isEmpty());
    const auto hasPicture = [this](const tarvilo::TSkinElement* element) {
        return m_pictures.elementPicture(catalogueIndex(*element)) != nullptr;
    };
    const auto hasReadPicture = [this](const tarvilo::TSkinElement* element) {
        const PictureFile* picture = m_pictures.elementPicture(catalogueIndex(*element));
        return picture && picture->isRead();
    };
    adoptSize->setEnabled(std::ranges::any_of(m_selection.elements(), hasReadPicture));
    removePicture->setEnabled(std::ranges::any_of(m_selection.elements(), hasPicture));
    assignPicture->setEnabled(m_selection.active() != nullptr);
}

void SkinPicturesMenu::openScreenPicture(tarvilo::Screen screen, const QString& path)
{
    if (const QString error = m_pictures.setScreenPicture(screen, path); !error.isEmpty())
        showErrors({error});
}

void SkinPicturesMenu::openFolder(const QString& folderPath)
{
    showErrors(m_pictures.loadFolder(folderPath));
}

void SkinPicturesMenu::choose(const PictureChoice& choice)
{
    showErrors(m_pictures.choose(choice));
}

void SkinPicturesMenu::assignTo(std::size_t index, const QString& path)
{
    if (const QString error = m_pictures.assign(index, path); !error.isEmpty())
        showErrors({error});
}

void SkinPicturesMenu::showErrors(const QStringList& errors)
{
    if (errors.isEmpty())
        return;
    ShowApplicationError(parentWidget(),
                         errors.size() == 1
                             ? QStringLiteral("Ein Bild ist nicht lesbar")
                             : QStringLiteral("%1 Bilder sind nicht lesbar").arg(errors.size()),
                         errors.join(u'\n'));
}

void SkinPicturesMenu::adoptSizes()
{
    std::vector<std::pair<const tarvilo::TSkinElement*, QSize>> sizes;
    for (const tarvilo::TSkinElement* element : m_selection.elements()) {
        const PictureFile* picture = m_pictures.elementPicture(catalogueIndex(*element));
        if (picture && picture->isRead())
            sizes.emplace_back(element, picture->image.size());
    }
    if (sizes.empty())
        return;
    m_history.record(AdoptPictureSizeStep(sizes.size()), [this, &sizes] {
        for (const auto& [element, size] : sizes) {
            tarvilo::TElementRect rect = tarvilo::CurrentRect(m_previews, *element);
            rect.Width = size.width();
            rect.Height = size.height();
            tarvilo::ApplyRect(m_previews, *element, rect);
        }
    });
    emit sizesAdopted();
}

void SkinPicturesMenu::askForScreenPicture(tarvilo::Screen screen)
{
    const QString title = screen == tarvilo::Screen::Map
                              ? QStringLiteral("Bild für die Kartenansicht")
                              : QStringLiteral("Bild für die Schemaansicht");
    if (const std::optional<QString> path = askFor(parentWidget(), title, false))
        openScreenPicture(screen, *path);
}

void SkinPicturesMenu::askForFolder()
{
    if (const std::optional<QString> path =
            askFor(parentWidget(), QStringLiteral("Bilder aus Ordner"), true))
        openFolder(*path);
}

void SkinPicturesMenu::askForElementPicture()
{
    const tarvilo::TSkinElement* element = m_selection.active();
    if (!element)
        return;
    if (const std::optional<QString> path = askFor(
            parentWidget(),
            QStringLiteral("Bild für „%1“").arg(QString::fromLatin1(element->Section)), false))
        assignTo(catalogueIndex(*element), *path);
}
