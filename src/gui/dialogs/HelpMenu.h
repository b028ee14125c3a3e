// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

class MouseAndKeysDialog;
class QAction;

// The menu "&Hilfe": "&Maus und Tasten" (F1) shows the help on mouse and keys, made on its first
// use, over the window that is the menu's parent.
class HelpMenu : public QMenu
{
    Q_OBJECT

public:
    explicit HelpMenu(QWidget* window);

    QAction* mouseAndKeys;

    // The help dialog, made on its first use.
    MouseAndKeysDialog* dialog();

    // Shows the help dialog, or brings it to the front when it is open.
    void showMouseAndKeys();

private:
    MouseAndKeysDialog* m_dialog = nullptr;
};
