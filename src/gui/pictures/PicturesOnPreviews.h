// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/form/ScreenView.h"
#include "layout/Screens.h"

#include <QImage>
#include <QObject>
#include <QString>

class PixelPicture;
class PreviewControls;
class SkinPictures;
class QWidget;

// Shows the skin pictures on the previews: each element's picture on its controls, the screen
// pictures over the built-in backgrounds, the outlines instead of the faces, and what the screen
// pictures were fitted to in the screens' tooltips. Until the pictures first change, the previews
// stay exactly as they are.
class PicturesOnPreviews : public QObject
{
    Q_OBJECT

public:
    PicturesOnPreviews(const SkinPictures& pictures, PreviewControls& previews,
                       ScreenView schematic, ScreenView map, QObject* parent = nullptr);

signals:
    // The pictures on the previews have changed.
    void shown();

private:
    struct Screen
    {
        ScreenView view;
        tarvilo::Screen screen;
        QImage builtIn;
        QString toolTip;
    };

    void show();
    void showScreen(const Screen& screen);

    const SkinPictures& m_pictures;
    PreviewControls& m_previews;
    Screen m_schematic;
    Screen m_map;
};
