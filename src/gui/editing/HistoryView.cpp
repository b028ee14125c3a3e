// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/HistoryView.h"

#include <QUndoStack>

// Shows an undo stack as a list and keeps its accessible name in step with the stack's index, set
// once here because indexChanged tells only of later changes.
HistoryView::HistoryView(QUndoStack& stack, QWidget* parent)
    : QUndoView(&stack, parent), m_stack(stack)
{
    setObjectName(QStringLiteral("historyView"));
    // Qt's own label would come in English.
    setEmptyLabel(startText());
    connect(&m_stack, &QUndoStack::indexChanged, this, &HistoryView::nameAfterCurrent);
    nameAfterCurrent();
}

QString HistoryView::startText()
{
    return QStringLiteral("Anfang");
}

void HistoryView::nameAfterCurrent()
{
    const int index = m_stack.index();
    // The index counts the steps done: at 2 the current step is text(1).
    const QString step = index == 0 ? startText() : m_stack.text(index - 1);
    setAccessibleName(
        QStringLiteral("Verlauf, Schritt %1 von %2: %3").arg(index).arg(m_stack.count()).arg(step));
}
