// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenu;
class QWidget;

// Keeps a popup menu inside its window where the platform does not tell where windows stand on the
// output (Wayland): the menu cannot fit itself to the screen there, and a compositor that leaves
// a popup where it was asked (weston) would show it partly or wholly off the output. Inside the
// window it stays on the output as far as the window does. A menu that crosses the window's right
// or bottom edge opens to the left or above where it was asked, a submenu on the left of its menu,
// and what still sticks out slides in.
class PopupInWindow : public QObject
{
    Q_OBJECT

public:
    // Keeps menu inside window from its next showing on.
    PopupInWindow(QMenu* menu, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QMenu* m_menu;
    QWidget* m_window;
};
