// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/NudgeCommand.h"

#include <algorithm>

// Carries a keyboard nudge into the undo history and absorbs the nudges that follow it closely, so
// that a run of them is undone at once.
NudgeCommand::NudgeCommand(const QString& text, tarvilo::ControlRects& controls,
                           std::vector<ControlChange> changes, Clock::time_point time,
                           unsigned historyMoves)
    : LayoutCommand(text, controls, std::move(changes)), m_last(time), m_historyMoves(historyMoves)
{}

int NudgeCommand::id() const
{
    return static_cast<int>(MergeId::Nudge);
}

bool NudgeCommand::mergeWith(const QUndoCommand* other)
{
    // The history merges only steps of the same id, and NudgeCommand alone has this one.
    const auto& next = static_cast<const NudgeCommand&>(*other);
    const auto sameControls = [](const ControlChange& a, const ControlChange& b) {
        return a.control == b.control;
    };
    // The pause counts from the latest merged nudge: nudges at 0, 900 and 1800 ms become one step,
    // but one exactly 1000 ms after the last starts another.
    if (next.m_historyMoves != m_historyMoves || next.m_last - m_last >= BurstPause ||
        !std::ranges::equal(m_changes, next.m_changes, sameControls))
        return false;
    for (std::size_t i = 0; i < m_changes.size(); ++i)
        m_changes[i].after = next.m_changes[i].after;
    m_last = next.m_last;
    // One pixel right and one back leaves each before equal to its after; the undo stack then
    // drops the obsolete step.
    setObsolete(std::ranges::all_of(
        m_changes, [](const ControlChange& change) { return change.before == change.after; }));
    return true;
}
