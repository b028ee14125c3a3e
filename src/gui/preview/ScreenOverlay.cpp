// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/ScreenOverlay.h"

#include <QEvent>

// Lays a widget that ignores the mouse and the focus beside a screen panel as its sibling, copying
// the panel's geometry at construction and again whenever the event filter sees the panel resized
// or moved.
ScreenOverlay::ScreenOverlay(QWidget* screen, QWidget* below)
    : QWidget(screen->parentWidget()), m_screen(screen)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(screen->geometry());
    // Stacking works among siblings only, so below must share the panel's parent.
    stackUnder(below);
    screen->installEventFilter(this);
}

bool ScreenOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_screen && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        setGeometry(m_screen->geometry());
    return QWidget::eventFilter(watched, event);
}
