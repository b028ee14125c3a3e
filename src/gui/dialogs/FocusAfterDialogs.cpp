// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/FocusAfterDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

FocusAfterDialogs::FocusAfterDialogs(QWidget* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool FocusAfterDialogs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && !m_pending && qobject_cast<QDialog*>(watched) &&
        static_cast<QWidget*>(watched)->isWindow()) {
        m_pending = true;
        // Once control is back in the event loop, every dialog that the same answer closes has
        // gone, and the request reaches the window manager after they have.
        QTimer::singleShot(0, this, &FocusAfterDialogs::giveFocusBack);
    }
    return QObject::eventFilter(watched, event);
}

void FocusAfterDialogs::giveFocusBack()
{
    m_pending = false;
    QWidget* target = QApplication::activeModalWidget();
    if (!target)
        target = m_window;
    if (target->isVisible())
        target->activateWindow();
}
