// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editing/ElementEdit.h"
#include "gui/editing/NudgeCommand.h"
#include "layout/ControlRects.h"
#include "layout/SkinElements.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QUndoStack>
#include <functional>

class QAction;
class LayoutCommand;

// The undo history of the layout held by the preview controls: every change of their rectangles
// is one step, which undo and redo restore exactly. A change that leaves every rectangle as it
// was adds no step.
class LayoutHistory : public QObject
{
    Q_OBJECT

public:
    // How many steps the history keeps; older ones are forgotten.
    static constexpr int StepLimit = 1000;

    // An empty history of the layout that controls hold.
    explicit LayoutHistory(tarvilo::ControlRects& controls, QObject* parent = nullptr);

    // Forgets the steps without a word: the undo and redo actions, which may outlive the history,
    // are left as they are.
    ~LayoutHistory() override;

    // The menu item "&Rückgängig" (Ctrl+Z), which undoes the last step and names it, greyed out
    // while there is none.
    QAction* createUndoAction(QObject* parent);

    // The menu item "&Wiederholen" (Ctrl+Y and Ctrl+Shift+Z), which redoes the last step undone
    // and names it, greyed out while there is none.
    QAction* createRedoAction(QObject* parent);

    // Runs change, which sets rectangles of the controls, and records what it changed as one step
    // named text; while held, it first asks for the hold to end (heldStepRequested).
    void record(const QString& text, const std::function<void()>& change);

    // Records a finished drag, resize or nudge of the element as recordGesture() or recordNudge()
    // does.
    void recordEdit(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                    const tarvilo::TElementRect& after, EditKind edit);

    // Records a finished drag or nudge of several elements as one step, a nudge merged into the
    // step of the nudges of the same elements before it as NudgeCommand tells.
    void recordEdits(const std::vector<ElementEdit>& edits, EditKind edit);

    // Records a finished drag or resize that gave the element's controls the rectangle after in
    // place of before as one step, named after the element and whether its size changed.
    void recordGesture(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                       const tarvilo::TElementRect& after);

    // Records a nudge at the time given as recordGesture() does, merged into the step of the
    // nudges of the same element before it as NudgeCommand tells.
    void recordNudge(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                     const tarvilo::TElementRect& after,
                     NudgeCommand::Clock::time_point time = NudgeCommand::Clock::now());

    // While held, as by a drag or resize in progress, whose element undo or redo would move from
    // under the mouse, the undo and redo items are greyed out and do nothing, their keys included.
    void setHeld(bool held);

    // The steps themselves, for looking at them; changing them goes through the functions above.
    const QUndoStack& stack() const { return *m_stack; }

signals:
    // The history was held or let go.
    void heldChanged();

    // A command is about to change the layout while the history is held: what holds it ends its
    // gesture now, so that the gesture's step comes first and undoing both restores the layout.
    void heldStepRequested();

    // Undo or redo has given the controls the rectangles of another point in the history.
    void restored();

private:
    // Gives the stack's action its text, "plain: step" or plain alone while there is no step, now
    // and on every stepChanged, and its shortcut keys.
    QAction* nameAfterSteps(QAction* action, const QString& plain,
                            void (QUndoStack::*stepChanged)(const QString&), const QString& step,
                            const QList<QKeySequence>& keys);
    // Greys the stack's action out while the history is held, after the stack enabled it.
    QAction* holdWithHistory(QAction* action, bool (QUndoStack::*available)() const,
                             void (QUndoStack::*availableChanged)(bool));
    void push(LayoutCommand* command);

    tarvilo::ControlRects& m_controls;
    QUndoStack* m_stack;
    bool m_pushing = false;
    bool m_held = false;
    // Counts the undos and redos, which end every burst of nudges.
    unsigned m_historyMoves = 0;
};
