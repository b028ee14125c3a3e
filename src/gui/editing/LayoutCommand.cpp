// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/LayoutCommand.h"

#include <ranges>
#include <utility>

LayoutCommand::LayoutCommand(const QString& text, tarvilo::ControlRects& controls,
                             std::vector<ControlChange> changes)
    : QUndoCommand(text), m_changes(std::move(changes)), m_controls(controls)
{}

void LayoutCommand::undo()
{
    const tarvilo::RectChanges together(m_controls);
    for (const ControlChange& change : m_changes | std::views::reverse)
        m_controls.setRect(change.control, change.before);
}

void LayoutCommand::redo()
{
    // A notice about the change, such as how much a load read, would go with a second one.
    if (std::exchange(m_done, false))
        return;
    const tarvilo::RectChanges together(m_controls);
    for (const ControlChange& change : m_changes)
        m_controls.setRect(change.control, change.after);
}
