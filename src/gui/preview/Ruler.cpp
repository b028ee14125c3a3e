// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/Ruler.h"

#include "gui/preview/ScreenMapping.h"
#include "layout/Screens.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Draws a strip of ticks, numbers and a pointer mark beside a screen panel, with ScreenMapping
// turning screen pixels into widget pixels. The ruler watches the panel through an event filter
// and takes its place from the panel's geometry, so both start at the same coordinate and a mapped
// position fits either. A pointer change repaints the old and new marks and renews the accessible
// name; a zoom change repaints the whole ruler.
const QColor PointerColour(220, 0, 0);

// Ticks reach this far into the ruler from its screen side, in widget pixels.
constexpr int ShortTick = 3;
constexpr int TenTick = 6;
constexpr int NumberTick = Ruler::Thickness;

} // namespace

// The ruler is a child of the panel's parent, so the panel's geometry can be used unconverted. The
// mapping is kept by reference and must outlive the ruler.
Ruler::Ruler(Qt::Orientation orientation, const ScreenMapping& mapping, QWidget* screen)
    : QWidget(screen->parentWidget()), m_orientation(orientation), m_mapping(mapping),
      m_screen(screen)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("topRuler")
                                                : QStringLiteral("leftRuler"));
    setFocusPolicy(Qt::NoFocus);
    // Light as paper, apart from the page around it.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
    // Qt fills the strip with the Window colour before paintEvent, which therefore clears nothing
    // itself.
    setAutoFillBackground(true);
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    screen->installEventFilter(this);
    connect(&mapping, &ScreenMapping::zoomChanged, this, [this] { update(); });
    follow();
    nameAfterPointer();
    // Hidden explicitly, so that showing the parent does not show the ruler too.
    hide();
}

int Ruler::tickStep(int zoom)
{
    return zoom >= 3 ? 1 : zoom == 2 ? 2 : 5;
}

// Each result is a multiple of tickStep at the same zoom, since paintEvent numbers only positions
// it visits as ticks.
int Ruler::numberStep(int zoom)
{
    return zoom >= 3 ? 10 : zoom == 2 ? 20 : 50;
}

void Ruler::setPointer(std::optional<int> position)
{
    if (position == m_pointer)
        return;
    // A region keeps the two strips apart: from 10 to 12 at zoom 3, a top ruler repaints x 30 to
    // 32 and 36 to 38, not the pixels between.
    QRegion changed;
    if (m_pointer)
        changed |= markRect(*m_pointer);
    m_pointer = position;
    if (m_pointer)
        changed |= markRect(*m_pointer);
    update(changed);
    nameAfterPointer();
}

// The panel's name is read at each call, so a later change to it shows up with the next pointer
// change.
void Ruler::nameAfterPointer()
{
    const QString edge = m_orientation == Qt::Horizontal ? QStringLiteral("Lineal oben")
                                                         : QStringLiteral("Lineal links");
    const QString named = QStringLiteral("%1, %2").arg(edge, m_screen->accessibleName());
    setAccessibleName(m_pointer ? QStringLiteral("%1: Zeiger bei %2 %3")
                                      .arg(named)
                                      .arg(m_orientation == Qt::Horizontal ? QStringLiteral("x")
                                                                           : QStringLiteral("y"))
                                      .arg(*m_pointer)
                                : named);
}

bool Ruler::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends both events once the new geometry is set, so follow reads the current one.
    if (watched == m_screen && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        follow();
    return QWidget::eventFilter(watched, event);
}

void Ruler::follow()
{
    const QRect screen = m_screen->geometry();
    setGeometry(m_orientation == Qt::Horizontal
                    ? QRect(screen.left(), screen.top() - Thickness, screen.width(), Thickness)
                    : QRect(screen.left() - Thickness, screen.top(), Thickness, screen.height()));
}

QRect Ruler::markRect(int position) const
{
    const int at = m_mapping.toWidget(position);
    const int width = m_mapping.zoom();
    return m_orientation == Qt::Horizontal ? QRect(at, 0, width, Thickness)
                                           : QRect(0, at, Thickness, width);
}

void Ruler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool across = m_orientation == Qt::Horizontal;
    const int zoom = m_mapping.zoom();
    const int length = across ? tarvilo::ScreenWidth : tarvilo::ScreenHeight;
    const QRect dirty = event->rect();
    const int first = std::max(0, ((across ? dirty.left() : dirty.top()) / zoom) - 1);
    const int last = std::min(length, (across ? dirty.right() : dirty.bottom()) / zoom + 1);
    const int step = tickStep(zoom);
    const int numbered = numberStep(zoom);
    // Filled first, so that ticks and numbers stay visible on top of the mark.
    if (m_pointer)
        painter.fillRect(markRect(*m_pointer), PointerColour);
    painter.setPen(palette().color(QPalette::WindowText));
    // Starts at a multiple of step, or ticks would shift with the dirty area: at zoom 1 a left
    // edge of 103 gives first 102, and the loop begins at 100.
    for (int position = first - first % step; position <= last; position += step) {
        const int at = m_mapping.toWidget(position);
        // At zoom 1, 50 gets the full depth, 40 the middle one and 45 the short one; from zoom 3
        // every multiple of ten is numbered.
        const int depth = position % numbered == 0 ? NumberTick
                          : position % 10 == 0     ? TenTick
                                                   : ShortTick;
        // Ticks stand on the side that touches the screen.
        if (across)
            painter.drawLine(at, Thickness - depth, at, Thickness - 1);
        else
            painter.drawLine(Thickness - depth, at, Thickness - 1, at);
        if (position % numbered != 0)
            continue;
        const QString number = QString::number(position);
        if (across) {
            painter.drawText(QPoint(at + 2, 9), number);
        } else {
            // Without save and restore, each number's shift and rotation would carry over to the
            // following ticks.
            painter.save();
            // Read upwards, beside the tick as above the screen.
            painter.translate(9, at + 2 + painter.fontMetrics().horizontalAdvance(number));
            painter.rotate(-90);
            painter.drawText(QPoint(0, 0), number);
            painter.restore();
        }
    }
}
