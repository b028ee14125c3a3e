// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ControlRects.h"
#include "layout/PreviewControl.h"
#include "layout/TElementRect.h"

#include <QUndoCommand>
#include <vector>

// One control's rectangle before and after a step.
struct ControlChange
{
    tarvilo::PreviewControl control;
    tarvilo::TElementRect before;
    tarvilo::TElementRect after;
};

// The ids of the history's steps that merge into the one before them (QUndoCommand::id()): only
// steps of one id merge, so every kind that merges has its own id here; the others keep -1.
enum class MergeId { Nudge = 1 };

// A step of the layout's history: the controls it changed, each with its rectangle before and
// after. Undo gives every one of them its rectangle before, redo its rectangle after, exactly.
class LayoutCommand : public QUndoCommand
{
public:
    // The step named text over changes that the controls show already: the redo() that pushing
    // the step runs changes nothing, so that nothing takes it for a change of its own.
    LayoutCommand(const QString& text, tarvilo::ControlRects& controls,
                  std::vector<ControlChange> changes);

    void undo() override;
    void redo() override;

protected:
    std::vector<ControlChange> m_changes;

private:
    tarvilo::ControlRects& m_controls;
    bool m_done = true;
};
