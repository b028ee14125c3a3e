// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/PinnedColumn.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <algorithm>
#include <utility>

namespace {

// Holds a column of widgets at their design positions plus a sideways shift, and pushes it further
// where the scroll area's viewport would not show it. A new shift, a new scroll area and each move
// or resize of the watched widgets lead to place(), which starts from the design positions, so
// offsets never add up. While pushed sideways the column lies raised on a backdrop, and the old
// stacking is put back afterwards. The list of parts must not be empty, as the first one gives the
// page.
constexpr int BackdropMargin = 4;

// How far the span low … high must move to lie within visibleLow … visibleHigh; where it is longer,
// its low end is shown.
int moveInto(int low, int high, int visibleLow, int visibleHigh)
{
    // Span 10 … 60 in view 0 … 40: the high end asks for -20, the low end allows only -10, so the
    // span moves to 0 … 50 and its low end shows. A span already within gives 0.
    return std::max(std::min(0, visibleHigh - high), visibleLow - low);
}

} // namespace

PinnedColumn::PinnedColumn(const std::vector<QWidget*>& parts, QObject* parent)
    : QObject(parent), m_page(parts.front()->parentWidget()), m_backdrop(new QFrame(m_page))
{
    for (QWidget* part : parts)
        m_parts.push_back({part, part->pos()});
    m_backdrop->setObjectName(QStringLiteral("ColumnBackdrop"));
    m_backdrop->setAccessibleName(QStringLiteral("Eingabespalte"));
    m_backdrop->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_backdrop->setAutoFillBackground(true);
    m_backdrop->hide();
    place();
}

void PinnedColumn::setShift(int shift)
{
    m_shift = shift;
    place();
}

void PinnedColumn::follow(QScrollArea* scroller)
{
    if (m_scroller) {
        m_scroller->viewport()->removeEventFilter(this);
        if (QWidget* scrolled = m_scroller->widget())
            scrolled->removeEventFilter(this);
    }
    m_scroller = scroller;
    if (scroller) {
        // The scroll area scrolls by moving the page's frame within its viewport.
        scroller->viewport()->installEventFilter(this);
        // The scroll area must already hold its widget here.
        scroller->widget()->installEventFilter(this);
    }
    place();
}

QRect PinnedColumn::placedRect() const
{
    QRect column;
    for (const Part& part : m_parts)
        column |= part.widget->geometry();
    return column;
}

bool PinnedColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        place();
    // Events are only observed here, not consumed, so scrolling and layout go on as usual.
    return QObject::eventFilter(watched, event);
}

void PinnedColumn::place()
{
    QPoint offset(m_shift, 0);
    QRect column;
    // Taken from the design positions, not the present geometry, so an earlier push has no
    // influence.
    for (const Part& part : m_parts)
        column |= QRect(part.design + offset, part.widget->size());
    offset += intoView(column);
    for (const Part& part : m_parts)
        part.widget->move(part.design + offset);
    // Only a push sideways counts as covering; one up or down alone leaves the stacking as it is.
    raiseAbove(offset.x() != m_shift);
    m_backdrop->setGeometry(
        placedRect().adjusted(-BackdropMargin, -BackdropMargin, BackdropMargin, BackdropMargin));
}

QPoint PinnedColumn::intoView(const QRect& column) const
{
    // A viewport not shown has no size to keep the column in.
    const QWidget* viewport = m_scroller ? m_scroller->viewport() : nullptr;
    if (!viewport || !viewport->isVisible() || !viewport->isAncestorOf(m_page))
        return {};
    // The visible part in the page's own coordinates, the same as those of the column.
    const QRect visible(m_page->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    return {moveInto(column.left(), column.right(), visible.left(), visible.right()),
            moveInto(column.top(), column.bottom(), visible.top(), visible.bottom())};
}

void PinnedColumn::raiseAbove(bool covering)
{
    // A filled m_stacking doubles as the mark that the column is raised, so repeated calls while
    // scrolling do not note the raised order as the old one.
    const bool raised = !m_stacking.empty();
    if (covering && !raised) {
        // Qt lists child widgets from bottom to top, so this notes the stacking before it is
        // changed.
        for (QObject* child : m_page->children()) {
            if (child->isWidgetType())
                m_stacking.emplace_back(static_cast<QWidget*>(child));
        }
        // The backdrop goes up first, so that the parts come to lie above it.
        m_backdrop->raise();
        for (const Part& part : m_parts)
            part.widget->raise();
    } else if (!covering && raised) {
        // Raising each widget in the noted order rebuilds that order; the exchange empties the
        // list and so ends the raised state. Widgets deleted meanwhile are null and skipped.
        for (const QPointer<QWidget>& widget : std::exchange(m_stacking, {})) {
            if (widget)
                widget->raise();
        }
    }
    m_backdrop->setVisible(covering);
}
