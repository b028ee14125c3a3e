// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/SelectionOverlay.h"

#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionHandle.h"
#include "layout/Screens.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cstdint>

namespace {

// The guides differ from the outline's magenta.
const QColor& OutlineColour = SelectionHandle::OutlineColour;
const QColor GuideColour(0, 150, 255);
// The same blue as the guides, mostly transparent, so that the elements under the selecting frame
// stay visible.
const QColor FrameFill(0, 150, 255, 48);

// The frame lies outside the element, so that the element's own edge stays visible.
constexpr int FrameWidth = 2;

// The marker's length along the screen edge and its depth into the screen, in widget pixels.
constexpr int MarkerLength = 12;
constexpr int MarkerDepth = 8;

// Handle i of the overlay moves the edges at index i; no combination occurs twice, so handle() has
// at most one match.
constexpr std::array<Qt::Edges, SelectionOverlay::HandleCount> HandleEdges{
    Qt::LeftEdge | Qt::TopEdge,     Qt::TopEdge,    Qt::RightEdge | Qt::TopEdge,   Qt::RightEdge,
    Qt::RightEdge | Qt::BottomEdge, Qt::BottomEdge, Qt::LeftEdge | Qt::BottomEdge, Qt::LeftEdge};

// Where on the outline's axis from low to high (widget pixels, high exclusive) a handle sits.
int handleCentre(int low, int high, bool atLow, bool atHigh)
{
    // For low 10 and high 30 the centres are 10, 30 and 20; the one at the high side sits on the
    // first pixel past the element.
    return atLow ? low : atHigh ? high : low + (high - low) / 2;
}

} // namespace

SelectionOverlay::SelectionOverlay(const ScreenMapping& mapping, QWidget* screen)
    : QWidget(screen->parentWidget()), m_mapping(mapping), m_screen(screen)
{
    setObjectName(QStringLiteral("SelectionOverlay"));
    setAccessibleName(QStringLiteral("Auswahlrahmen"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(screen->geometry());
    screen->installEventFilter(this);
    // Made after the overlay in the same parent, so they are stacked above it and can take the
    // mouse.
    for (std::size_t i = 0; i < HandleCount; ++i)
        m_handles[i] = new SelectionHandle(HandleEdges[i], parentWidget());
    // A new zoom moves everything converted through the mapping although no rectangle changed, so
    // the whole layer is redrawn.
    connect(&mapping, &ScreenMapping::zoomChanged, this, [this] {
        placeHandles();
        update();
    });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    show();
}

SelectionHandle* SelectionOverlay::handle(Qt::Edges edges) const
{
    const auto* found =
        std::find_if(m_handles.begin(), m_handles.end(),
                     [edges](SelectionHandle* each) { return each->edges() == edges; });
    return found == m_handles.end() ? nullptr : *found;
}

void SelectionOverlay::setSelection(const std::optional<tarvilo::TElementRect>& rect)
{
    if (rect == m_selection)
        return;
    // selectionRegion() reads m_selection, so the old region has to be taken before the
    // assignment; redrawing both regions wipes the old outline or marker.
    const QRegion before = selectionRegion();
    m_selection = rect;
    placeHandles();
    update(before | selectionRegion());
}

void SelectionOverlay::setCompanions(const std::vector<tarvilo::TElementRect>& rects)
{
    if (rects == m_companions)
        return;
    m_companions = rects;
    update();
}

void SelectionOverlay::setFrame(const std::optional<QRect>& frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void SelectionOverlay::setGuides(const std::vector<GuideLine>& guides)
{
    if (guides == m_guides)
        return;
    // Collects the old lines before they are replaced and then the new ones, so that vanished
    // guides are wiped as well.
    QRegion changed;
    for (const GuideLine& guide : m_guides)
        changed |= guideRect(guide);
    m_guides = guides;
    for (const GuideLine& guide : m_guides)
        changed |= guideRect(guide);
    update(changed);
}

// An element partly on the screen keeps its outline. On a screen 240 wide, one with Left 240
// starts just past the last column and gets the marker.
bool SelectionOverlay::showsMarker() const
{
    if (!m_selection)
        return false;
    const QRect area = outline();
    return area.isEmpty() || !area.intersects(screenArea());
}

bool SelectionOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_screen && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        setGeometry(m_screen->geometry());
        // The handles are siblings of the overlay, not children, so they do not move along with
        // it.
        placeHandles();
    }
    return QWidget::eventFilter(watched, event);
}

QRect SelectionOverlay::outline() const
{
    return m_selection ? m_mapping.toWidget(*m_selection) : QRect();
}

QRect SelectionOverlay::screenArea() const
{
    return m_mapping.toWidget({.Width = tarvilo::ScreenWidth, .Height = tarvilo::ScreenHeight});
}

void SelectionOverlay::placeHandles()
{
    // showsMarker() is false without a selection too, so the selection has to be tested as well.
    const bool shown = m_selection && !showsMarker();
    const QRect area = outline();
    const int size = HandleSize * m_mapping.zoom();
    for (SelectionHandle* handle : m_handles) {
        if (!shown) {
            handle->hide();
            continue;
        }
        const Qt::Edges edges = handle->edges();
        // Left plus width gives the exclusive edge that handleCentre() expects; QRect::right()
        // would be one pixel less.
        const int x = handleCentre(area.left(), area.left() + area.width(), edges & Qt::LeftEdge,
                                   edges & Qt::RightEdge);
        const int y = handleCentre(area.top(), area.top() + area.height(), edges & Qt::TopEdge,
                                   edges & Qt::BottomEdge);
        // The outline is in overlay pixels, but the handles are placed in the parent's, so the
        // overlay's position is added.
        handle->place(QPoint(x, y) + pos(), size);
        handle->show();
    }
}

// Returns a triangle with its tip first. It needs a selection, which both callers test for
// beforehand.
QPolygon SelectionOverlay::marker() const
{
    // The element's middle, in screen pixels, decides the place: on the screen the marker points
    // at it from above (from below near the top); beyond the screen it stands at the edge the
    // middle lies beyond the farthest, pointing out.
    const tarvilo::TElementRect& rect = *m_selection;
    // Computed in 64 bits, so that a position near the limit of int plus half a size cannot
    // overflow. A negative size counts as zero, which puts the middle on the left or top edge.
    const std::int64_t x = std::int64_t{rect.Left} + std::max(rect.Width, 0) / 2;
    const std::int64_t y = std::int64_t{rect.Top} + std::max(rect.Height, 0) / 2;
    const std::int64_t right = tarvilo::ScreenWidth - 1;
    const std::int64_t bottom = tarvilo::ScreenHeight - 1;
    // How far the middle lies past the left, right, top and bottom edge, positive only when beyond
    // it. On 240 × 320 the middle (-30, 350) gives 30, -269, -350 and 31, so the bottom edge wins.
    // On a tie the earlier entry wins.
    const std::array<std::int64_t, 4> beyond{-x, x - right, -y, y - bottom};
    const auto side = std::max_element(beyond.begin(), beyond.end());
    const bool outside = *side > 0;
    const auto index = side - beyond.begin();

    const QRect area = screenArea();
    const int zoom = m_mapping.zoom();
    const int half = MarkerLength / 2;
    if (!outside) {
        const QPoint at(m_mapping.toWidget(x), m_mapping.toWidget(y));
        // At zoom 1 a middle at y 20 puts the base at 12; at y 3 the base would be at -5, above
        // the screen, so it goes to 11 instead.
        const int base =
            at.y() - MarkerDepth >= area.top() ? at.y() - MarkerDepth : at.y() + MarkerDepth;
        return QPolygon({at, QPoint(at.x() - half, base), QPoint(at.x() + half, base)});
    }
    const bool vertical = index < 2; // on the left or the right edge
    // The middle may be beyond the screen on this axis too; clamping keeps the marker beside a
    // screen pixel that exists.
    const int along = vertical ? m_mapping.toWidget(std::clamp<std::int64_t>(y, 0, bottom))
                               : m_mapping.toWidget(std::clamp<std::int64_t>(x, 0, right));
    // Half a zoom step leads from the screen pixel's first widget pixel to its middle.
    const int alongCentre = along + zoom / 2;
    // The even entries of beyond are the low edges, left and top; the odd ones are right and
    // bottom.
    const bool atLow = index % 2 == 0;
    const int edge = vertical ? (atLow ? area.left() : area.left() + area.width() - 1)
                              : (atLow ? area.top() : area.top() + area.height() - 1);
    const int tip = edge;
    // The base lies inward from the edge, since the overlay cannot draw outside itself: for a
    // right edge at 479 it is at 471.
    const int base = edge + (atLow ? 1 : -1) * MarkerDepth;
    if (vertical)
        return QPolygon({QPoint(tip, alongCentre), QPoint(base, alongCentre - half),
                         QPoint(base, alongCentre + half)});
    return QPolygon({QPoint(alongCentre, tip), QPoint(alongCentre - half, base),
                     QPoint(alongCentre + half, base)});
}

// Has to cover all that paintEvent() draws for the selection, or setSelection() would leave
// remains behind. The extra pixel around the marker is for its pen; around the outline the margin
// is 2 + 5 · zoom, so 12 at zoom 2.
QRegion SelectionOverlay::selectionRegion() const
{
    if (!m_selection)
        return {};
    if (showsMarker())
        return marker().boundingRect().adjusted(-1, -1, 1, 1);
    const int margin = FrameWidth + HandleSize * m_mapping.zoom();
    return outline().adjusted(-margin, -margin, margin, margin);
}

// One widget pixel thick at every zoom. setGuides() and paintEvent() both use it, so the redrawn
// region matches the drawn lines.
QRect SelectionOverlay::guideRect(const GuideLine& guide) const
{
    const int at = m_mapping.toWidget(guide.position);
    const QRect area = screenArea();
    return guide.orientation == Qt::Vertical ? QRect(at, area.top(), 1, area.height())
                                             : QRect(area.left(), at, area.width(), 1);
}

void SelectionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn first, so that the frames and the outline lie over the guides.
    for (const GuideLine& guide : m_guides)
        painter.fillRect(guideRect(guide), GuideColour);
    // One widget pixel outside each companion, dashed so that it differs from the active frame.
    QPen dashes(OutlineColour, 1, Qt::DashLine);
    dashes.setCosmetic(true);
    for (const tarvilo::TElementRect& rect : m_companions) {
        const QRect area = m_mapping.toWidget(rect);
        if (area.isEmpty())
            continue;
        // A solid white line goes under the dashes, so that their gaps stand out on dark elements
        // too.
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        // The pen reaches one pixel past the rectangle on the right and below, so only left and
        // top need widening: an area from 10 to 19 gets its lines at 9 and 20.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
        painter.setPen(dashes);
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
    }
    if (m_frame) {
        painter.setPen(GuideColour);
        painter.setBrush(FrameFill);
        // Shrunk by one pixel, so that the border stays within the frame's own pixels.
        painter.drawRect(m_frame->adjusted(0, 0, -1, -1));
    }
    if (!m_selection)
        return;
    if (showsMarker()) {
        painter.setPen(Qt::white);
        painter.setBrush(OutlineColour);
        painter.drawPolygon(marker());
        return;
    }
    const QRect area = outline();
    const QRect frame = area.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth);
    // Taking the area out of the frame leaves strips around it, so the element itself is not
    // painted over.
    for (const QRect& strip : QRegion(frame).subtracted(QRegion(area)))
        painter.fillRect(strip, OutlineColour);
}
