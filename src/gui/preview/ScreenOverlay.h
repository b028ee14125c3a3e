// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A layer drawn over one screen panel: it takes no clicks and no focus, follows the panel's place
// and size, and stands beside the panel in its parent, so that the panel keeps exactly its
// controls.
class ScreenOverlay : public QWidget
{
    Q_OBJECT

public:
    // A layer over the screen panel, directly below the widget below.
    ScreenOverlay(QWidget* screen, QWidget* below);

    // The screen panel it lies over.
    QWidget* screenPanel() const { return m_screen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_screen;
};
