// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/ScreenRulers.h"

#include "gui/preview/PreviewZoom.h"
#include "gui/preview/Ruler.h"
#include "gui/preview/ScreenMapping.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

// Gives each screen a horizontal and a vertical ruler and filters the mouse events of the screens
// and their direct children. While the rulers are shown, a mouse move is converted from global to
// screen pixels and handed to the two rulers of that screen, and the others are cleared. The
// children must exist before construction, since they are looked up once.
ScreenRulers::ScreenRulers(const ScreenMapping& mapping, PreviewZoom& zoom,
                           const std::vector<QWidget*>& screens, QObject* parent)
    : QObject(parent), m_mapping(mapping), m_zoom(zoom), m_screens(screens)
{
    for (QWidget* screen : m_screens) {
        // The horizontal ruler comes first, so the screen at index 1 owns the rulers 2 and 3.
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            m_rulers.push_back(new Ruler(orientation, mapping, screen));
        watch(screen);
    }
}

void ScreenRulers::watch(QWidget* screen)
{
    // The controls keep the pointer's moves from their screen.
    screen->setMouseTracking(true);
    screen->installEventFilter(this);
    for (QWidget* control : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

void ScreenRulers::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_zoom.setRulerRoom(shown ? Ruler::Thickness : 0);
    for (Ruler* ruler : m_rulers)
        ruler->setVisible(shown);
    // The event filter ignores moves while hidden, so a pointer kept here would go stale.
    if (!shown)
        showPointer(nullptr, std::nullopt);
}

bool ScreenRulers::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_shown)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A watched widget is a screen or a direct child of one, so the parent of any other widget is
    // its screen.
    const bool onScreen = std::ranges::find(m_screens, widget) != m_screens.end();
    if (event->type() == QEvent::MouseMove) {
        QWidget* screen = onScreen ? widget : widget->parentWidget();
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        showPointer(screen, m_mapping.toScreen(screen->mapFromGlobal(global)));
    } else if (event->type() == QEvent::Leave && onScreen) {
        // A control's own Leave is passed over, as the pointer may still be on the screen around
        // it.
        showPointer(nullptr, std::nullopt);
    }
    return false;
}

void ScreenRulers::showPointer(const QWidget* screen, std::optional<QPoint> pointer)
{
    m_pointer = pointer;
    for (Ruler* ruler : m_rulers) {
        const bool marked = pointer && ruler->screenPanel() == screen;
        ruler->setPointer(marked
                              ? std::optional(ruler->orientation() == Qt::Horizontal ? pointer->x()
                                                                                     : pointer->y())
                              : std::nullopt);
    }
}
