// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PreviewControl.h"

#include <QMenu>

class ElementSelection;
class PreviewControls;

// The context menu of the two screens, holding the commands that apply to the selection. A
// right-click on a control first selects its element as a click does, unless the element is
// selected already, which keeps the selection; a right-click on an empty spot of a screen opens
// it for the selection as it is. Its entries are its own, standing for commands of the window's
// menus, so that they are placed, shown and announced as entries of this menu. Where the platform
// keeps the window's place to itself, the menu and its submenus open inside the window.
class PreviewContextMenu : public QMenu
{
    Q_OBJECT

public:
    // The context menu of the previews of the window.
    PreviewContextMenu(const PreviewControls& previews, const ElementSelection& selection,
                       QWidget* window);

    // Opens the menu on right-clicks on the widget: a preview control, a screen panel or its
    // background picture.
    void watch(QWidget* widget);

    // Appends an entry of this menu for the command; returns the entry.
    QAction* addCommand(QAction* command);

    // Appends a submenu of this menu with the title of commands and an entry for each of its
    // entries as they are now, separators included; returns the submenu.
    QMenu* addCommands(const QMenu& commands);

signals:
    // The control is to be selected as a click on it selects it.
    void selectRequested(tarvilo::PreviewControl control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const PreviewControls& m_previews;
    const ElementSelection& m_selection;
};
