// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editing/LayoutCommand.h"

#include <chrono>

// One nudge of an element by the keyboard. The nudges of a burst become one step: a nudge merges
// into the one before it when it moves the same controls less than a second after it, with no
// undo or redo in between; a burst that ends where it started is no step at all.
class NudgeCommand : public LayoutCommand
{
public:
    using Clock = std::chrono::steady_clock;

    // A nudge at the time given, pushed after the history had moved by undo or redo as often as
    // historyMoves says.
    NudgeCommand(const QString& text, tarvilo::ControlRects& controls,
                 std::vector<ControlChange> changes, Clock::time_point time, unsigned historyMoves);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    // The longest pause between two nudges of one burst.
    static constexpr std::chrono::milliseconds BurstPause{1000};

private:
    Clock::time_point m_last;
    unsigned m_historyMoves;
};
