// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/FrameSelection.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <optional>

// Turns left presses, moves and releases on the watched widgets into a drawn frame and then into a
// selection. A press that finds its overlay sets m_overlay, which marks the gesture as running;
// moves and releases are left alone while it is null. Moves measure the frame from m_pressedAt and
// show it once it is large enough. The release takes the frame back from the overlay and selects
// what it touches.
FrameSelection::FrameSelection(PreviewControls& previews, ElementSelection& selection,
                               const ScreenMapping& mapping,
                               std::vector<SelectionOverlay*> overlays, QObject* parent)
    : QObject(parent), m_previews(previews), m_selection(selection), m_mapping(mapping),
      m_overlays(std::move(overlays))
{}

void FrameSelection::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool FrameSelection::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // The second press of a double-click comes as an event of its own; it presses as any other.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return press(static_cast<QWidget*>(watched), static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove:
        if (!m_overlay)
            return false;
        move(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_overlay || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        release();
        return true;
    default:
        return false;
    }
}

bool FrameSelection::press(QWidget* source, const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    // The source may be the panel itself or a direct child of it; a press on anything else goes on
    // unhandled.
    const auto overlay = std::ranges::find_if(m_overlays, [source](const SelectionOverlay* each) {
        return each->screenPanel() == source || each->screenPanel() == source->parentWidget();
    });
    if (overlay == m_overlays.end())
        return false;
    m_overlay = *overlay;
    // Through global coordinates, since the event's own position is relative to its source, which
    // may be a child placed elsewhere in the panel.
    m_pressedAt = m_overlay->screenPanel()->mapFromGlobal(event.globalPosition().toPoint());
    m_adding = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    m_drawing = false;
    // Taken, so that the moves and the release come here rather than to the panel's parents.
    return true;
}

void FrameSelection::move(const QMouseEvent& event)
{
    const QRect frame = frameTo(event.globalPosition().toPoint());
    // Once true it stays true, so a frame pulled back to a small size is still drawn. A press at
    // (10, 10) dragged to (16, 14) measures 6 + 4 = 10.
    m_drawing = m_drawing || (frame.bottomRight() - frame.topLeft()).manhattanLength() >=
                                 QApplication::startDragDistance();
    if (m_drawing)
        m_overlay->setFrame(frame);
}

void FrameSelection::release()
{
    // Read before the next line clears it.
    const std::optional<QRect> frame = m_overlay->frame();
    m_overlay->setFrame(std::nullopt);
    if (m_drawing && frame)
        select(*frame);
    // Cleared last, since select() still needs the overlay to know its panel.
    m_overlay = nullptr;
    m_drawing = false;
}

QRect FrameSelection::frameTo(QPoint globalPosition) const
{
    const QPoint at = m_overlay->screenPanel()->mapFromGlobal(globalPosition);
    // Normalized, so that dragging up or to the left gives a proper rectangle too.
    return QRect(m_pressedAt, at).normalized();
}

void FrameSelection::select(const QRect& frame)
{
    // The distances below are measured in screen coordinates, as the rectangles of the previews
    // are, while the frame is compared in panel pixels.
    const QPoint pressed = m_mapping.toScreen(m_pressedAt);
    std::vector<const tarvilo::TSkinElement*> touched;
    const tarvilo::TSkinElement* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        for (const tarvilo::PreviewControl control : tarvilo::ElementControls(element)) {
            const BiControl* widget = m_previews.widget(control);
            if (widget->parentWidget() != m_overlay->screenPanel() ||
                !widget->geometry().intersects(frame))
                continue;
            touched.push_back(&element);
            // An element already selected still counts as touched but cannot become the nearest.
            if (m_adding && m_selection.contains(element))
                break;
            const tarvilo::TElementRect rect = m_previews.rect(control);
            const double dx = rect.Left + rect.Width / 2.0 - pressed.x();
            const double dy = rect.Top + rect.Height / 2.0 - pressed.y();
            // The squared distance orders the elements as the distance would. On a tie the earlier
            // element stays nearest.
            const double distance = dx * dx + dy * dy;
            if (distance < nearestDistance) {
                nearest = &element;
                nearestDistance = distance;
            }
            // One touching control is enough; going on would enter the element once more for each
            // further control.
            break;
        }
    }
    // nearest is null when the frame touched nothing, or nothing that was not selected already.
    m_selection.select(touched, nearest, m_adding);
}
