// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/GuideDragging.h"

#include "gui/preview/Ruler.h"
#include "gui/preview/RulerGuides.h"
#include "gui/preview/ScreenMapping.h"
#include "layout/Screens.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Turns mouse events on the rulers, the screens and the controls on them into guides added, moved
// and removed. A left press goes to press(), which notes the source widget, the screen and the
// direction; from then until end() a set m_source marks the drag. Each move, and the release too,
// runs drag(), which asks positionAt() for the screen edge and changes the guides. This helper
// divides rounding down, also below zero, for a positive divisor.
std::int64_t floorDivided(std::int64_t value, std::int64_t divisor)
{
    // Plain division cuts towards zero: -2 / 8 gives 0, but here -((2 + 7) / 8) gives -1. Without
    // this, a pointer just off the screen would still count as edge 0 and the guide would not be
    // removed.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

Qt::CursorShape cursorFor(Qt::Orientation guide)
{
    return guide == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor;
}

} // namespace

GuideDragging::GuideDragging(RulerGuides& guides, const ScreenMapping& mapping,
                             const std::vector<Ruler*>& rulers,
                             const std::vector<QWidget*>& screens, QObject* parent)
    : QObject(parent), m_guides(guides), m_mapping(mapping), m_rulers(rulers), m_screens(screens)
{
    for (Ruler* ruler : m_rulers) {
        // The top ruler gives horizontal guides, which move up and down.
        ruler->setCursor(cursorFor(ruler->orientation()));
        ruler->installEventFilter(this);
    }
    for (QWidget* screen : m_screens) {
        screen->installEventFilter(this);
        // The controls get mouse events of their own before the screen does, so each needs the
        // filter. Only those present now are watched.
        for (QWidget* control : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->installEventFilter(this);
    }
}

bool GuideDragging::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second of two quick presses as a double click instead of a press; it must start
    // a drag as well.
    case QEvent::MouseButtonDblClick:
        return press(static_cast<QWidget*>(watched), static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove:
        // Without a drag m_source is null, so plain pointer moves pass on to the widget.
        if (watched != m_source)
            return false;
        drag(static_cast<const QMouseEvent&>(*event).globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (watched != m_source)
            return false;
        // Releasing another button is swallowed and the drag goes on.
        if (static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton) {
            drag(static_cast<const QMouseEvent&>(*event).globalPosition().toPoint());
            end();
        }
        return true;
    default:
        return false;
    }
}

bool GuideDragging::press(QWidget* source, const QMouseEvent& event)
{
    // Other buttons never start a drag; during one they are kept from the widgets.
    if (event.button() != Qt::LeftButton)
        return m_source != nullptr;
    const auto ruler = std::ranges::find(m_rulers, source);
    if (ruler != m_rulers.end()) {
        // A guide from the top ruler lies across, horizontally.
        m_orientation = (*ruler)->orientation();
        m_screen = (*ruler)->screenPanel();
        // No guide exists yet: drag() adds it once the pointer reaches the screen.
        m_index.reset();
    } else {
        QWidget* screen = screenOf(source);
        if (!screen)
            return false;
        const QPoint at = screen->mapFromGlobal(event.globalPosition().toPoint());
        const std::vector<GuideLine>& shown = m_guides.active();
        std::optional<std::size_t> nearest;
        // Starting one beyond the reach lets distances 0 to 2 pass the strict comparison; of two
        // guides equally near, the first is taken.
        int nearestDistance = GrabReach + 1;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int line = m_mapping.toWidget(shown[i].position);
            const int distance =
                std::abs((shown[i].orientation == Qt::Vertical ? at.x() : at.y()) - line);
            if (distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
        if (!nearest)
            return false;
        m_orientation = shown[*nearest].orientation;
        m_screen = screen;
        m_index = nearest;
    }
    // Set only after every early return, so a press that takes no guide leaves no drag behind.
    m_source = source;
    // Qt stacks override cursors, so this one needs the matching restore in end().
    QApplication::setOverrideCursor(cursorFor(m_orientation));
    return true;
}

void GuideDragging::drag(QPoint global)
{
    // Only the near side gives a negative value; beyond the far edge the position is held at that
    // edge.
    const std::int64_t position = positionAt(global);
    if (position < 0) {
        // Back on its ruler.
        if (m_index)
            m_guides.remove(*std::exchange(m_index, std::nullopt));
        return;
    }
    if (m_index) {
        m_guides.move(*m_index, position);
        return;
    }
    // A negative result means nothing was added; m_index stays empty and the next move tries
    // again.
    if (const int added = m_guides.add({m_orientation, position}); added >= 0)
        m_index = static_cast<std::size_t>(added);
}

void GuideDragging::end()
{
    m_source = nullptr;
    m_screen = nullptr;
    m_index.reset();
    QApplication::restoreOverrideCursor();
}

// Works in the coordinates of m_screen, wherever the pointer is. At zoom 4, 5 pixels along give
// (10 + 4) / 8 = edge 1, 6 pixels give 16 / 8 = edge 2, and -3 pixels give -2 / 8, rounded down to
// -1: off the screen.
std::int64_t GuideDragging::positionAt(QPoint global) const
{
    const QPoint at = m_screen->mapFromGlobal(global);
    const std::int64_t along = m_orientation == Qt::Vertical ? at.x() : at.y();
    const std::int64_t zoom = m_mapping.zoom();
    const std::int64_t far =
        m_orientation == Qt::Vertical ? tarvilo::ScreenWidth : tarvilo::ScreenHeight;
    // The nearest edge between screen pixels.
    return std::min(far, floorDivided(2 * along + zoom, 2 * zoom));
}

QWidget* GuideDragging::screenOf(QWidget* widget) const
{
    for (QWidget* screen : m_screens) {
        if (widget == screen || widget->parentWidget() == screen)
            return screen;
    }
    return nullptr;
}
