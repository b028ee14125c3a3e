#include "gui/editing/LayoutHistory.h"

#include "gui/editing/LayoutCommand.h"

#include <QAction>
#include <array>

namespace {

// Names the action after the step it takes, or plain while there is none: the stack's own text
// would keep the colon of the prefix.
void nameAfterStep(QAction* action, const QString& plain, const QString& step)
{
    action->setText(step.isEmpty() ? plain : plain + QStringLiteral(": ") + step);
}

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
    m_stack->setUndoLimit(StepLimit);
    connect(m_stack, &QUndoStack::indexChanged, this, [this] {
        if (m_pushing)
            return;
        ++m_historyMoves;
        emit restored();
    });
}

QAction* LayoutHistory::createUndoAction(QObject* parent)
{
    const QString plain = QStringLiteral("&Rückgängig");
    QAction* action = m_stack->createUndoAction(parent, plain);
    connect(m_stack, &QUndoStack::undoTextChanged, action,
            [action, plain](const QString& step) { nameAfterStep(action, plain, step); });
    nameAfterStep(action, plain, m_stack->undoText());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    return action;
}

QAction* LayoutHistory::createRedoAction(QObject* parent)
{
    const QString plain = QStringLiteral("&Wiederholen");
    QAction* action = m_stack->createRedoAction(parent, plain);
    connect(m_stack, &QUndoStack::redoTextChanged, action,
            [action, plain](const QString& step) { nameAfterStep(action, plain, step); });
    nameAfterStep(action, plain, m_stack->redoText());
    action->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    return action;
}

void LayoutHistory::record(const QString& text, const std::function<void()>& change)
{
    std::array<tarvilo::TElementRect, tarvilo::PreviewControlCount> before;
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls())
        before[tarvilo::ControlIndex(control)] = m_controls.rect(control);
    change();
    std::vector<ControlChange> changes;
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls()) {
        const tarvilo::TElementRect after = m_controls.rect(control);
        if (after != before[tarvilo::ControlIndex(control)])
            changes.push_back({control, before[tarvilo::ControlIndex(control)], after});
    }
    if (changes.empty())
        return;
    changes.shrink_to_fit();
    push(new LayoutCommand(text, m_controls, std::move(changes)));
}

void LayoutHistory::recordGesture(const QString& text, const tarvilo::TSkinElement& element,
                                  const tarvilo::TElementRect& before,
                                  const tarvilo::TElementRect& after)
{
    if (before != after)
        push(new LayoutCommand(text, m_controls, elementChanges(element, before, after)));
}

void LayoutHistory::recordNudge(const QString& text, const tarvilo::TSkinElement& element,
                                const tarvilo::TElementRect& before,
                                const tarvilo::TElementRect& after,
                                NudgeCommand::Clock::time_point time)
{
    if (before != after)
        push(new NudgeCommand(text, m_controls, elementChanges(element, before, after), time,
                              m_historyMoves));
}

void LayoutHistory::push(LayoutCommand* command)
{
    m_pushing = true;
    m_stack->push(command);
    m_pushing = false;
}
