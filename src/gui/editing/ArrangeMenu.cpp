// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/ArrangeMenu.h"

#include <QAction>

// Makes one entry for each row of ArrangeCommands, in the table's order.
ArrangeMenu::ArrangeMenu(QWidget* parent) : QMenu(QStringLiteral("&Anordnen"), parent)
{
    setObjectName(QStringLiteral("Anordnen1"));
    setAccessibleName(QStringLiteral("Anordnen"));
    std::optional<tarvilo::ArrangeGroup> group;
    for (const tarvilo::ArrangeCommandInfo& info : tarvilo::ArrangeCommands) {
        // group is empty before the first row, so no separator opens the menu; groups A, A, B get
        // one, before B.
        if (group && *group != info.group)
            addSeparator();
        group = info.group;
        QAction* action = addAction(
            QString::fromUtf8(info.menuText.data(), static_cast<qsizetype>(info.menuText.size())));
        connect(action, &QAction::triggered, this,
                [this, command = info.command] { emit arrangeRequested(command); });
        // The command's enum value is the index here and in commandAction(), so the values must
        // stay below the table's size.
        m_actions[static_cast<std::size_t>(info.command)] = action;
    }
    // No selection has been reported yet, so entries that need elements start greyed out.
    showSelectionSize(0);
}

void ArrangeMenu::showSelectionSize(std::size_t count)
{
    for (const tarvilo::ArrangeCommandInfo& info : tarvilo::ArrangeCommands)
        commandAction(info.command)
            ->setEnabled(count >= tarvilo::ArrangeMinimumCount(info.command));
}

QAction* ArrangeMenu::commandAction(tarvilo::ArrangeCommand command) const
{
    return m_actions[static_cast<std::size_t>(command)];
}
