// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Screens.h"

#include <QHash>
#include <QObject>

class PreviewControls;
class PictureCommands;
class QWidget;

// Files dropped from a file manager onto the previews: a picture onto an element's control gives
// the element that picture, a folder onto a screen loads the elements' pictures from it, and a
// picture onto a screen anywhere else becomes the screen's picture.
class PictureDrops : public QObject
{
    Q_OBJECT

public:
    PictureDrops(const PreviewControls& previews, PictureCommands& commands,
                 QObject* parent = nullptr);

    // Takes drops on the screen panel and on every control on it.
    void watch(QWidget* screenPanel, tarvilo::Screen screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const PreviewControls& m_previews;
    PictureCommands& m_commands;
    QHash<const QObject*, tarvilo::Screen> m_screens;
};
