// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class ComparisonCommands;
class DeviceMenu;
class ElementSelection;
class ElementTable;
class ElementToolTips;
class LayoutComparison;
class LayoutHistory;
class LayoutWarnings;
class PreviewControls;
class ScreenMapping;
class QAction;
class QWidget;

// The views of the whole layout at once: the element table, the comparison with another layout
// file and the device's real size, wired to each other and to the tooltips and findings; the
// window places their menus, panel and label. The table is made when it is first wanted, so that
// a window that never shows it does not pay for it.
class LayoutOverview : public QObject
{
    Q_OBJECT

public:
    // What the overview reads and changes, all owned by the window.
    struct Parts
    {
        PreviewControls& previews;
        ElementSelection& selection;
        LayoutHistory& history;
        LayoutWarnings& warnings;
        ElementToolTips& toolTips;
        const ScreenMapping& mapping;
    };

    LayoutOverview(const Parts& parts, QWidget* window);

    // "Element&tabelle", checked while the table is to be shown.
    QAction* showTableAction() const { return m_showTable; }

    // The element table, made on the first call.
    ElementTable& table();
    LayoutComparison& comparison() { return *m_comparison; }
    ComparisonCommands& comparisonCommands() { return *m_commands; }
    DeviceMenu& deviceMenu() { return *m_deviceMenu; }

    // Draws the comparison's ghosts over the screen panel, directly below the widget below.
    void addGhosts(QWidget* screen, QWidget* below);

signals:
    // The table was made, hidden, and wants its place in the window.
    void tableMade(ElementTable* table);

    // A command of the overview has given the active element a new rectangle, which the value
    // fields are to show.
    void activeEdited();

private:
    const Parts m_parts;
    LayoutComparison* m_comparison;
    QAction* m_showTable;
    ElementTable* m_table = nullptr;
    ComparisonCommands* m_commands;
    DeviceMenu* m_deviceMenu;
};
