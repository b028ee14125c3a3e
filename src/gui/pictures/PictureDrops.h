// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Screens.h"

#include <QHash>
#include <QObject>
#include <QString>

class PreviewControls;
class PictureCommands;
class QWidget;

// Files dropped from a file manager onto the previews: a picture onto an element's control gives
// the element that picture, a folder onto a screen loads the elements' pictures from it, and a
// picture onto a screen anywhere else becomes the screen's picture. A file that holds no picture
// is refused while it is dragged.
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
    // Whether a drop of the path is taken: a folder, or a file whose header names a picture format.
    bool takes(const QString& path);

    const PreviewControls& m_previews;
    PictureCommands& m_commands;
    QHash<const QObject*, tarvilo::Screen> m_screens;
    QString m_judgedPath;
    bool m_judgedTaken = false;
};
