// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

class PictureCommands;
class QAction;
class SkinPictures;

// The menu "Skin-&Bilder" in "&Ansicht": a picture for each screen and taking it away, the
// elements' pictures from a folder and reading them all again (F5), drawing the elements only as
// outlines, the opacity of the screen pictures and the transparent colour of the elements'
// pictures.
class SkinPicturesMenu : public QMenu
{
    Q_OBJECT

public:
    SkinPicturesMenu(SkinPictures& pictures, PictureCommands& commands, QWidget* parent = nullptr);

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

private:
    void createScreenActions();
    void createElementActions();
    void createShowingActions();
    void enableActions();

    SkinPictures& m_pictures;
    PictureCommands& m_commands;
};
