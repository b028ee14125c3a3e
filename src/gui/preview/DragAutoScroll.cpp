// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/DragAutoScroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// Listens to the mouse events of the whole application and turns a left-button drag near the edge
// of a scroll area into steady scrolling. A press on a watched widget notes the start, moves pass
// through follow(), which starts or stops the timer, and each timeout scrolls one step. The step
// then sends the dragged widget a move event, which runs through the same filter and so checks the
// speed again.
constexpr int StepMilliseconds = 30;
// At 30 milliseconds a step this is about 1300 pixels a second.
constexpr int FastestStep = 40;

// Pixels per step for a pointer at position on an axis whose visible part is 0 … length - 1:
// negative towards 0, positive towards the far end.
int axisSpeed(int position, int length)
{
    const int fromLow = position;
    const int fromHigh = length - 1 - position;
    // With a zone of 24, a distance of 20 gives 2 pixels; 23 gives 0, raised to 1 so that the page
    // still moves; 100 pixels beyond the edge, a distance of -100, gives 62, cut to 40.
    const auto pace = [](int distance) {
        return std::clamp((DragAutoScroll::EdgeZone - distance) / 2, 1, FastestStep);
    };
    // In a viewport shorter than two zones both edges can be near; the nearer one wins, and the
    // low one on a tie. At 15 of 31 pixels the result is -4.
    if (fromLow < DragAutoScroll::EdgeZone && fromLow <= fromHigh)
        return -pace(fromLow);
    if (fromHigh < DragAutoScroll::EdgeZone)
        return pace(fromHigh);
    return 0;
}

// Finds the innermost area whose scrolled content holds the widget. The viewport is tested because
// an area's own scroll bars are its children too, but do not scroll with the page.
QScrollArea* scrollAreaAround(QWidget* widget)
{
    for (QWidget* each = widget; each; each = each->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(each);
            area && area->viewport()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

} // namespace

DragAutoScroll::DragAutoScroll(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(StepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &DragAutoScroll::step);
    // On the application, the filter also sees events of children of the watched widgets, without
    // being installed on each of them.
    qApp->installEventFilter(this);
}

void DragAutoScroll::watch(QWidget* widget)
{
    // A plain pointer that is never dropped: the widget must live as long as this object filters
    // events.
    m_watched.push_back(widget);
}

bool DragAutoScroll::isWatched(const QObject* object) const
{
    // The application's filter also gets events of objects that are no widgets, so the type is
    // tested before the cast.
    return object->isWidgetType() &&
           std::ranges::any_of(m_watched, [object](const QWidget* widget) {
               return widget == object || widget->isAncestorOf(static_cast<const QWidget*>(object));
           });
}

bool DragAutoScroll::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // The second press of a double-click comes as an event of its own; it presses as any other.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isWatched(watched))
            m_pressedAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
    case QEvent::MouseMove:
        if (const auto* move = static_cast<QMouseEvent*>(event);
            move->buttons() & Qt::LeftButton && isWatched(watched))
            follow(static_cast<QWidget*>(watched), *move);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_target)
            stop();
        break;
    default:
        break;
    }
    // The events are only observed; the base class lets them go on to their widget.
    return QObject::eventFilter(watched, event);
}

void DragAutoScroll::follow(QWidget* target, const QMouseEvent& event)
{
    m_pointer = event.globalPosition().toPoint();
    m_modifiers = event.modifiers();
    // The drag distance counts only while nothing scrolls. Once the timer runs, target and area
    // stay as they are and a move only updates the pointer and the speed.
    if (!m_timer.isActive()) {
        if ((m_pointer - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        m_target = target;
        m_area = scrollAreaAround(target);
        if (!m_area)
            return;
    }
    if (speed().isNull())
        stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void DragAutoScroll::stop()
{
    m_timer.stop();
    m_target = nullptr;
    m_area = nullptr;
}

// Needs m_area. The pointer may lie outside the viewport, which gives negative or too large
// coordinates and thereby a higher speed.
QPoint DragAutoScroll::speed() const
{
    const QWidget* viewport = m_area->viewport();
    const QPoint at = viewport->mapFromGlobal(m_pointer);
    return {axisSpeed(at.x(), viewport->width()), axisSpeed(at.y(), viewport->height())};
}

void DragAutoScroll::step()
{
    // Both pointers turn null when their widget is deleted, and the button may have been released
    // where the filter did not see it for the target.
    if (!m_target || !m_area || !(QApplication::mouseButtons() & Qt::LeftButton)) {
        stop();
        return;
    }
    const QPoint pace = speed();
    QScrollBar* horizontal = m_area->horizontalScrollBar();
    QScrollBar* vertical = m_area->verticalScrollBar();
    // setValue() keeps to the bar's range, so the page simply stands still at its end.
    horizontal->setValue(horizontal->value() + pace.x());
    vertical->setValue(vertical->value() + pace.y());
    // Built after the scrolling, because the target has moved under the resting pointer: 5 pixels
    // further down the page, its local y is 5 greater. The left button is given as held, so that
    // the filter takes the event for part of the drag.
    QMouseEvent move(QEvent::MouseMove, m_target->mapFromGlobal(QPointF(m_pointer)),
                     QPointF(m_pointer), Qt::NoButton, Qt::LeftButton, m_modifiers);
    QApplication::sendEvent(m_target, &move);
}
