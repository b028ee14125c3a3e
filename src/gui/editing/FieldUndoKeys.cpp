// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/FieldUndoKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

void FieldUndoKeys::watch(QWidget* field)
{
    field->installEventFilter(this);
}

// Qt sends ShortcutOverride before it tries shortcuts, and a line edit would claim undo and redo
// there even with nothing to take back.
bool FieldUndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    // A composite field such as a spin box holds its line edit as a child.
    if (!edit)
        edit = watched->findChild<const QLineEdit*>();
    if (!edit)
        return false;
    // Filtered without being accepted, the key goes on to the shortcuts.
    return (key->matches(QKeySequence::Undo) && !edit->isUndoAvailable()) ||
           (key->matches(QKeySequence::Redo) && !edit->isRedoAvailable());
}
