// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureCommands.h"

#include "gui/dialogs/MessageBoxes.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/PreviewControls.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/selection/ElementSelection.h"
#include "layout/SkinElements.h"

#include <QAction>
#include <QFileDialog>
#include <QImageReader>
#include <QWidget>
#include <optional>

namespace {

// Offers the actions and dialogs by which pictures are opened, assigned to elements or removed,
// and by which elements take over the size of their picture. Paths chosen in a dialog pass through
// the same methods that other callers use, and these hand them on to SkinPictures. Its signals
// lead back here: changed updates which actions are enabled, failed and refused show a message.
// Adopting sizes is the one command that changes the layout, and it goes through the history.
QAction* command(QObject* parent, const QString& text, const char* name)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1StringView(name));
    return action;
}

// "Bilder" with every format the image readers here know, and "Alle Dateien".
QStringList pictureFilters()
{
    QStringList patterns;
    // The list depends on the image plugins installed; bmp and png, for instance, would give
    // "Bilder (*.bmp *.png)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return {QStringLiteral("Bilder (%1)").arg(patterns.join(u' ')),
            QStringLiteral("Alle Dateien (*)")};
}

// Blocks until the dialog is closed, then gives the chosen path, or nullopt if the user cancelled,
// which the callers take as nothing to do.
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
    // The list is tested too, because front() of an empty one is undefined.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

PictureCommands::PictureCommands(SkinPictures& pictures, PreviewControls& previews,
                                 ElementSelection& selection, LayoutHistory& history,
                                 QWidget* window)
    : QObject(window), m_pictures(pictures), m_previews(previews), m_selection(selection),
      m_history(history), m_window(window)
{
    adoptSize = command(this, QStringLiteral("Größe vom &Bild übernehmen"), "adoptPictureSize");
    assignPicture = command(this, QStringLiteral("Bild zuweisen …"), "assignPicture");
    removePicture = command(this, QStringLiteral("Bild entfernen"), "removePicture");
    connect(adoptSize, &QAction::triggered, this, &PictureCommands::adoptSizes);
    connect(assignPicture, &QAction::triggered, this, &PictureCommands::askForElementPicture);
    // Acts on every selected element, with or without a picture; SkinPictures knows them by their
    // index in the catalogue.
    connect(removePicture, &QAction::triggered, this, [this] {
        for (const tarvilo::TSkinElement* element : m_selection.elements())
            m_pictures.remove(tarvilo::ElementIndex(*element));
    });
    connect(&m_pictures, &SkinPictures::changed, this, &PictureCommands::enableActions);
    connect(&m_pictures, &SkinPictures::failed, this, &PictureCommands::showErrors);
    connect(&m_pictures, &SkinPictures::refused, this, [this](const QString& error) {
        ShowApplicationError(m_window, QStringLiteral("Aus dem Ordner kommt kein Bild"), error);
    });
    connect(&m_selection, &ElementSelection::changed, this, &PictureCommands::enableActions);
    // No signal has come yet, so the actions get their first state here; a new QAction would
    // otherwise be enabled.
    enableActions();
}

// Runs after each change of the pictures or the selection. One suitable element among those
// selected is enough for adopting and removing, while assigning needs an active one.
void PictureCommands::enableActions()
{
    const auto hasPicture = [this](const tarvilo::TSkinElement* element) {
        return m_pictures.elementPicture(tarvilo::ElementIndex(*element)) != nullptr;
    };
    // Adopting needs a picture that could be read, since only that has a size. One that could not
    // be read can still be removed.
    const auto hasReadPicture = [this](const tarvilo::TSkinElement* element) {
        const PictureFile* picture = m_pictures.elementPicture(tarvilo::ElementIndex(*element));
        return picture && picture->isRead();
    };
    adoptSize->setEnabled(std::ranges::any_of(m_selection.elements(), hasReadPicture));
    removePicture->setEnabled(std::ranges::any_of(m_selection.elements(), hasPicture));
    assignPicture->setEnabled(m_selection.active() != nullptr);
}

// Like the methods below, returns no result: an error is reported through the signals connected in
// the constructor.
void PictureCommands::openScreenPicture(tarvilo::Screen screen, const QString& path)
{
    m_pictures.setScreenPicture(screen, path);
}

void PictureCommands::openFolder(const QString& folder)
{
    m_pictures.loadFolder(folder);
}

void PictureCommands::choose(const PictureChoice& choice)
{
    m_pictures.choose(choice);
}

// The index is the element's place in the catalogue, as ElementIndex() gives it.
void PictureCommands::assignTo(std::size_t index, const QString& path)
{
    m_pictures.assign(index, path);
}

void PictureCommands::reload()
{
    m_pictures.reload();
}

void PictureCommands::showErrors(const QStringList& errors)
{
    if (errors.isEmpty())
        return;
    // One message for all of them: three errors give the title "3 Bilder sind nicht lesbar" and a
    // line for each below.
    ShowApplicationError(m_window,
                         errors.size() == 1
                             ? QStringLiteral("Ein Bild ist nicht lesbar")
                             : QStringLiteral("%1 Bilder sind nicht lesbar").arg(errors.size()),
                         errors.join(u'\n'));
}

// Gathers the sizes first and changes the layout afterwards, so that the number of elements
// affected is known when the step is named. Selected elements without a read picture are passed
// over.
void PictureCommands::adoptSizes()
{
    std::vector<std::pair<const tarvilo::TSkinElement*, QSize>> sizes;
    for (const tarvilo::TSkinElement* element : m_selection.elements()) {
        const PictureFile* picture = m_pictures.elementPicture(tarvilo::ElementIndex(*element));
        if (picture && picture->isRead())
            sizes.emplace_back(element, picture->size);
    }
    // Leaves before record(), so that no step is recorded that changes nothing.
    if (sizes.empty())
        return;
    // All elements change within one step of the history. The function holds sizes by reference
    // and so may run only during this call, not be kept for later.
    m_history.record(AdoptPictureSizeStep(sizes.size()), [this, &sizes] {
        for (const auto& [element, size] : sizes) {
            // Starts from the current rectangle so that the position stays: 100 x 50 at 10, 20
            // with a picture of 120 x 40 becomes 120 x 40 at 10, 20.
            tarvilo::TElementRect rect = tarvilo::CurrentRect(m_previews, *element);
            rect.Width = size.width();
            rect.Height = size.height();
            tarvilo::ApplyRect(m_previews, *element, rect);
        }
    });
    // Sent after the rectangles are applied, so receivers read the new sizes.
    emit sizesAdopted();
}

void PictureCommands::askForScreenPicture(tarvilo::Screen screen)
{
    const QString title =
        QStringLiteral("Bild für die %1").arg(QString::fromUtf8(tarvilo::ScreenName(screen)));
    if (const std::optional<QString> path = askFor(m_window, title, false))
        openScreenPicture(screen, *path);
}

void PictureCommands::askForFolder()
{
    if (const std::optional<QString> path =
            askFor(m_window, QStringLiteral("Bilder aus Ordner"), true))
        openFolder(*path);
}

// Concerns the active element alone, even if more are selected, unlike adopting and removing.
void PictureCommands::askForElementPicture()
{
    // Fetched once before the dialog opens, so the picture goes to the element named in its title.
    const tarvilo::TSkinElement* element = m_selection.active();
    if (!element)
        return;
    if (const std::optional<QString> path = askFor(
            m_window, QStringLiteral("Bild für „%1“").arg(QString::fromLatin1(element->Section)),
            false))
        assignTo(tarvilo::ElementIndex(*element), *path);
}
