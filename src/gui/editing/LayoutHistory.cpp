// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/LayoutHistory.h"

#include "gui/editing/LayoutCommand.h"
#include "gui/editing/StepNames.h"

#include <QAction>
#include <algorithm>
#include <array>

namespace {

// Every control of the element, each going from before to after.
std::vector<ControlChange> elementChanges(const tarvilo::TSkinElement& element,
                                          const tarvilo::TElementRect& before,
                                          const tarvilo::TElementRect& after)
{
    std::vector<ControlChange> changes;
    for (const tarvilo::PreviewControl control : tarvilo::ElementControls(element))
        changes.push_back({control, before, after});
    return changes;
}

} // namespace

LayoutHistory::LayoutHistory(tarvilo::ControlRects& controls, QObject* parent)
    : QObject(parent), m_controls(controls), m_stack(new QUndoStack(this))
{
    // Qt takes a limit only while the stack is empty, so it is set before any step.
    m_stack->setUndoLimit(StepLimit);
    // The index also changes when a step is pushed; m_pushing tells that apart from an undo, a
    // redo or a jump in the history's view, which alone count as moves and emit restored().
    connect(m_stack, &QUndoStack::indexChanged, this, [this] {
        if (m_pushing)
            return;
        ++m_historyMoves;
        emit restored();
    });
}

LayoutHistory::~LayoutHistory()
{
    // The stack clears itself when deleted and tells of it. Left to the base class, that would
    // happen once this history is no more than a QObject, yet the handlers of the actions, which
    // live on, read it; and the index handler would take the clearing for an undo.
    m_stack->blockSignals(true);
    // Deleting the stack here also takes it off the list of children, so QObject does not delete
    // it again.
    delete m_stack;
}

QAction* LayoutHistory::createUndoAction(QObject* parent)
{
    return holdWithHistory(nameAfterSteps(m_stack->createUndoAction(parent),
                                          QStringLiteral("&Rückgängig"),
                                          &QUndoStack::undoTextChanged, m_stack->undoText(),
                                          {QKeySequence(Qt::CTRL | Qt::Key_Z)}),
                           &QUndoStack::canUndo, &QUndoStack::canUndoChanged);
}

QAction* LayoutHistory::createRedoAction(QObject* parent)
{
    return holdWithHistory(nameAfterSteps(m_stack->createRedoAction(parent),
                                          QStringLiteral("&Wiederholen"),
                                          &QUndoStack::redoTextChanged, m_stack->redoText(),
                                          {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}),
                           &QUndoStack::canRedo, &QUndoStack::canRedoChanged);
}

QAction* LayoutHistory::nameAfterSteps(QAction* action, const QString& plain,
                                       void (QUndoStack::*stepChanged)(const QString&),
                                       const QString& step, const QList<QKeySequence>& keys)
{
    // The stack's own texts would keep the colon of a prefix while there is no step, or come in
    // the language of Qt's translation.
    const auto name = [action, plain](const QString& next) {
        // A step named "A" gives "&Rückgängig: A", no step just "&Rückgängig".
        action->setText(next.isEmpty() ? plain : plain + QStringLiteral(": ") + next);
    };
    // The action is the context of the connection, which therefore ends with the action.
    connect(m_stack, stepChanged, action, name);
    // The signal tells only of later changes, so the present step is named here.
    name(step);
    action->setShortcuts(keys);
    return action;
}

QAction* LayoutHistory::holdWithHistory(QAction* action, bool (QUndoStack::*available)() const,
                                        void (QUndoStack::*availableChanged)(bool))
{
    const auto enable = [this, action, available] {
        action->setEnabled(!m_held && (m_stack->*available)());
    };
    // The stack's own connection, made when it created the action, enables the action by
    // availability alone. Qt runs connected slots in the order they were connected, so this one
    // comes later and its answer, which heeds the hold, stands.
    connect(m_stack, availableChanged, action, enable);
    connect(this, &LayoutHistory::heldChanged, action, enable);
    return action;
}

void LayoutHistory::setHeld(bool held)
{
    // Keeps heldChanged() to real changes.
    if (held == m_held)
        return;
    m_held = held;
    emit heldChanged();
}

void LayoutHistory::record(const QString& text, const std::function<void()>& change)
{
    // Comes before the rectangles are read, so that whatever a handler changes and records in
    // answer belongs to an earlier step and not to this one.
    if (m_held)
        emit heldStepRequested();
    // A copy of every control's rectangle, as change may set any of them.
    std::array<tarvilo::TElementRect, tarvilo::PreviewControlCount> before;
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls())
        before[tarvilo::ControlIndex(control)] = m_controls.rect(control);
    {
        // The block ends this object before the rectangles are compared and the step is pushed.
        const tarvilo::RectChanges together(m_controls);
        change();
    }
    std::vector<ControlChange> changes;
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls()) {
        const tarvilo::TElementRect after = m_controls.rect(control);
        // Only the controls that differ go into the step; one set and then set back leaves no
        // trace.
        if (after != before[tarvilo::ControlIndex(control)])
            changes.push_back({control, before[tarvilo::ControlIndex(control)], after});
    }
    if (changes.empty())
        return;
    // The step may stay in the history for long, so it should not hold on to spare capacity.
    changes.shrink_to_fit();
    push(new LayoutCommand(text, m_controls, std::move(changes)));
}

void LayoutHistory::recordEdit(const tarvilo::TSkinElement& element,
                               const tarvilo::TElementRect& before,
                               const tarvilo::TElementRect& after, EditKind edit)
{
    if (edit == EditKind::Nudge)
        recordNudge(element, before, after);
    else
        recordGesture(element, before, after);
}

void LayoutHistory::recordEdits(const std::vector<ElementEdit>& edits, EditKind edit)
{
    std::vector<ControlChange> changes;
    for (const ElementEdit& each : edits) {
        const std::vector<ControlChange> element =
            elementChanges(*each.element, each.before, each.after);
        changes.insert(changes.end(), element.begin(), element.end());
    }
    // Also true for an empty list, so no edits add no step. If just one control changed, the
    // unchanged ones stay in the step with it.
    if (std::ranges::all_of(
            changes, [](const ControlChange& change) { return change.before == change.after; }))
        return;
    // Counts the elements, not their controls, of which an element may have several.
    const QString text = GroupMoveStep(edits.size());
    // The count of history moves goes along with the time, so that nudges on either side of an
    // undo or redo can be told apart.
    if (edit == EditKind::Nudge)
        push(new NudgeCommand(text, m_controls, std::move(changes), NudgeCommand::Clock::now(),
                              m_historyMoves));
    else
        push(new LayoutCommand(text, m_controls, std::move(changes)));
}

void LayoutHistory::recordGesture(const tarvilo::TSkinElement& element,
                                  const tarvilo::TElementRect& before,
                                  const tarvilo::TElementRect& after)
{
    if (before == after)
        return;
    // The size decides the name: dragging the left edge changes Left and Width, and is a resize
    // although the element's position changed too.
    const bool resized = after.Width != before.Width || after.Height != before.Height;
    push(new LayoutCommand(resized ? ResizeStep(element.Section) : MoveStep(element.Section),
                           m_controls, elementChanges(element, before, after)));
}

void LayoutHistory::recordNudge(const tarvilo::TSkinElement& element,
                                const tarvilo::TElementRect& before,
                                const tarvilo::TElementRect& after,
                                NudgeCommand::Clock::time_point time)
{
    // A nudge is named as a move whatever changed, and one that changed nothing, as at the
    // screen's edge, adds no step.
    if (before != after)
        push(new NudgeCommand(MoveStep(element.Section), m_controls,
                              elementChanges(element, before, after), time, m_historyMoves));
}

void LayoutHistory::push(LayoutCommand* command)
{
    // The stack runs redo() and emits indexChanged within push(), so the flag has to be set around
    // the call; otherwise each new step would pass for an undo and emit restored().
    m_pushing = true;
    // The stack takes ownership and deletes the command at once if it merges into the step before,
    // so command must not be used after this.
    m_stack->push(command);
    m_pushing = false;
}
