// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/HelpMenu.h"

#include "gui/dialogs/MouseAndKeysDialog.h"

#include <QAction>

// Ties one menu action to a help dialog that is built when first asked for and then reused.
HelpMenu::HelpMenu(QWidget* window) : QMenu(QStringLiteral("&Hilfe"), window)
{
    setObjectName(QStringLiteral("helpMenu"));
    setAccessibleName(QStringLiteral("Hilfe"));
    mouseAndKeys = addAction(QStringLiteral("&Maus und Tasten"));
    mouseAndKeys->setObjectName(QStringLiteral("mouseAndKeys"));
    mouseAndKeys->setShortcut(QKeySequence::HelpContents);
    connect(mouseAndKeys, &QAction::triggered, this, &HelpMenu::showMouseAndKeys);
}

MouseAndKeysDialog* HelpMenu::dialog()
{
    // The dialog's parent is the window, not this menu, and closing it merely hides it, so the
    // pointer stays usable for the next call.
    if (!m_dialog)
        m_dialog = new MouseAndKeysDialog(parentWidget());
    return m_dialog;
}

void HelpMenu::showMouseAndKeys()
{
    MouseAndKeysDialog* help = dialog();
    // On a dialog already open show() changes nothing; the next two calls bring it forward.
    help->show();
    help->raise();
    help->activateWindow();
}
