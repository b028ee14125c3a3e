// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoView>

class QUndoStack;

// The steps of the layout's history as a list, by their names, under "Anfang" for the layout
// before the first step: the current step is selected, and choosing another one undoes or redoes
// up to it. Its accessible name tells the current step.
class HistoryView : public QUndoView
{
    Q_OBJECT

public:
    // A list of the stack's steps, which it moves through as the stack's own view does.
    HistoryView(QUndoStack& stack, QWidget* parent = nullptr);

    // The text of the row for the layout before the first step.
    static QString startText();

private:
    void nameAfterCurrent();

    QUndoStack& m_stack;
};
