// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Screens.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ElementSelection;
class LayoutHistory;
class PreviewControls;
class QAction;
class QWidget;
class SkinPictures;
struct PictureChoice;

// Loading the skin pictures, from the menu, the command line and drops, and the commands on the
// selected elements' pictures for the menu "&Element" and the context menu of the screens.
// Whatever cannot be read is shown in the application's error display, naming the file and the
// reason, once everything asked for is read (SkinPictures::failed() and refused()).
class PictureCommands : public QObject
{
    Q_OBJECT

public:
    PictureCommands(SkinPictures& pictures, PreviewControls& previews, ElementSelection& selection,
                    LayoutHistory& history, QWidget* window);

    // "Größe vom &Bild übernehmen": every selected element with a picture takes its width and
    // height, keeping its X and Y, as one step of the history; greyed out while none has one.
    QAction* adoptSize = nullptr;
    // "Bild zuweisen …" to the active element, and "Bild entfernen" from every selected element.
    QAction* assignPicture = nullptr;
    QAction* removePicture = nullptr;

    // Puts the picture of the file under the screen.
    void openScreenPicture(tarvilo::Screen screen, const QString& path);

    // Gives the elements the pictures of the folder.
    void openFolder(const QString& folder);

    // Chooses what the choice names.
    void choose(const PictureChoice& choice);

    // Gives the element at that catalogue index the picture of the file.
    void assignTo(std::size_t index, const QString& path);

    // Reads every chosen picture again.
    void reload();

    // Asks for a picture for the screen, then opens it.
    void askForScreenPicture(tarvilo::Screen screen);

    // Asks for a folder of the elements' pictures, then opens it.
    void askForFolder();

signals:
    // Some selected elements took the size of their pictures.
    void sizesAdopted();

private:
    void showErrors(const QStringList& errors);
    void enableActions();
    void adoptSizes();
    void askForElementPicture();

    SkinPictures& m_pictures;
    PreviewControls& m_previews;
    ElementSelection& m_selection;
    LayoutHistory& m_history;
    QWidget* m_window;
};
