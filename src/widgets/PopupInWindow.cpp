// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PopupInWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Where the platform keeps the windows' places on the output to itself.
bool windowPlacesUnknown()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The start of a span of length size that begins at start when it fits into low..high, else
// ends at flipped, slid into low..high as far as it can be.
int fitted(int start, int size, int flipped, int low, int high)
{
    if (start + size > high)
        start = flipped - size;
    return std::max(low, std::min(start, high - size));
}

} // namespace

PopupInWindow::PopupInWindow(QMenu* menu, QWidget* window)
    : QObject(menu), m_menu(menu), m_window(window)
{
    if (windowPlacesUnknown())
        menu->installEventFilter(this);
}

bool PopupInWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the platform window is made, which takes the place from then.
    if (watched == m_menu && event->type() == QEvent::Show)
        place();
    return false;
}

void PopupInWindow::place()
{
    const QRect bounds(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    const QRect asked = m_menu->geometry();
    const auto* parentMenu = qobject_cast<const QMenu*>(m_menu->parentWidget());
    const int flippedRight = parentMenu ? parentMenu->geometry().left() : asked.left();
    const int x = fitted(asked.left(), asked.width(), flippedRight, bounds.left(),
                         bounds.left() + bounds.width());
    // A submenu only slides up, level with its menu as far as it can be.
    const int flippedDown = parentMenu ? asked.top() + asked.height() : asked.top();
    const int y = fitted(asked.top(), asked.height(), flippedDown, bounds.top(),
                         bounds.top() + bounds.height());
    m_menu->move(x, y);
}
