// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Screens.h"

#include <QMenu>
#include <QString>
#include <QStringList>

class ElementSelection;
class LayoutHistory;
class PreviewControls;
class QAction;
class QActionGroup;
class SkinPictures;
struct PictureChoice;

// The menu "Skin-&Bilder" in "&Ansicht": a picture for each screen and taking it away, the
// elements' pictures from a folder and reading them all again (F5), drawing the elements only as
// outlines, the opacity of the screen pictures and the transparent colour of the elements'
// pictures. Besides it, the commands on the selected elements' pictures for the menu "&Element"
// and the context menu of the screens. Whatever cannot be read is shown in the application's
// error display, naming the file and the reason.
class SkinPicturesMenu : public QMenu
{
    Q_OBJECT

public:
    SkinPicturesMenu(SkinPictures& pictures, PreviewControls& previews, ElementSelection& selection,
                     LayoutHistory& history, QWidget* parent = nullptr);

    QAction* mapPicture = nullptr;
    QAction* schematicPicture = nullptr;
    QAction* removeMapPicture = nullptr;
    QAction* removeSchematicPicture = nullptr;
    QAction* folder = nullptr;
    QAction* reload = nullptr;
    QAction* outlines = nullptr;
    // 25, 50, 75 and 100 %.
    QList<QAction*> opacities;
    // "keine", "Weiß", "Magenta (255, 0, 255)", "Farbe links unten".
    QList<QAction*> transparentColours;

    // "Größe vom &Bild übernehmen": every selected element with a picture takes its width and
    // height, keeping its X and Y, as one step of the history; greyed out while none has one.
    QAction* adoptSize = nullptr;
    // For the context menu: "Bild zuweisen …" to the active element, and "Bild entfernen" from
    // every selected element.
    QAction* assignPicture = nullptr;
    QAction* removePicture = nullptr;

    // Puts the picture of the file under the screen, or shows why not.
    void openScreenPicture(tarvilo::Screen screen, const QString& path);

    // Gives the elements the pictures of the folder, and shows what could not be read.
    void openFolder(const QString& folder);

    // Chooses what the choice names, and shows what could not be read.
    void choose(const PictureChoice& choice);

    // Gives the element at that catalogue index the picture of the file, or shows why not.
    void assignTo(std::size_t index, const QString& path);

signals:
    // Some selected elements took the size of their pictures.
    void sizesAdopted();

private:
    void createScreenActions();
    void createElementActions();
    void createShowingActions();
    void showErrors(const QStringList& errors);
    void enableActions();
    void adoptSizes();
    void askForScreenPicture(tarvilo::Screen screen);
    void askForFolder();
    void askForElementPicture();

    SkinPictures& m_pictures;
    PreviewControls& m_previews;
    ElementSelection& m_selection;
    LayoutHistory& m_history;
};
