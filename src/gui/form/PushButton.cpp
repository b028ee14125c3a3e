// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/PushButton.h"

#include <QKeyEvent>

// Turns Return and the keypad's Enter into a click and leaves the other keys to QPushButton.
PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
