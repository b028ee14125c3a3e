// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/DistanceOverlay.h"

#include "gui/preview/ScreenMapping.h"

#include <QPainter>
#include <QStringList>

namespace {

// How far the end bars reach each side of the line, in widget pixels.
constexpr int Bar = 3;

} // namespace

// The mapping is kept by reference and must outlive the overlay. The font is set here once,
// because labelRect() measures the figures with it and paintEvent() draws them with it.
DistanceOverlay::DistanceOverlay(const ScreenMapping& mapping, QWidget* screen, QWidget* below,
                                 const QColor& colour)
    : ScreenOverlay(screen, below), m_mapping(mapping), m_colour(colour)
{
    setObjectName(QStringLiteral("DistanceOverlay"));
    setAccessibleName(QStringLiteral("Abstände"));
    QFont small = font();
    // Set in pixels rather than points, so the size does not depend on the screen's resolution in
    // dots per inch.
    small.setPixelSize(10);
    setFont(small);
    show();
}

void DistanceOverlay::setDistances(const std::vector<tarvilo::Distance>& distances)
{
    if (distances == m_distances)
        return;
    // Collects where the old gaps were and where the new ones will be, so that only these parts
    // are repainted. The old areas must be taken before m_distances is replaced, or the old lines
    // would stay on the screen.
    QRegion changed;
    for (const tarvilo::Distance& distance : m_distances)
        changed |= area(distance);
    m_distances = distances;
    QStringList lengths;
    for (const tarvilo::Distance& distance : m_distances) {
        changed |= area(distance);
        lengths << QString::number(distance.length());
    }
    // Lengths of 12 and 8 give "Abstände: 12, 8 Pixel".
    setAccessibleName(lengths.isEmpty()
                          ? QStringLiteral("Abstände")
                          : QStringLiteral("Abstände: %1 Pixel").arg(lengths.join(u", ")));
    update(changed);
}

// For a gap across from 100 to 140 with its line at 50, all in widget pixels, the middle is 120. A
// text of 12 by 12 grows to 16 by 14, so the label starts at x 112 and y 54, just past the bars,
// which end at 53.
QRect DistanceOverlay::labelRect(const tarvilo::Distance& distance) const
{
    const QString text = QString::number(distance.length());
    const QSize size = fontMetrics().size(0, text) + QSize(4, 2);
    const int middle = (m_mapping.toWidget(distance.low) + m_mapping.toWidget(distance.high)) / 2;
    // Half the zoom moves the line from the start of the enlarged pixel to its middle: by 2 at
    // zoom 4, by nothing at zoom 1.
    const int line = m_mapping.toWidget(distance.at) + m_mapping.zoom() / 2;
    // Beside the line's middle, clear of the line itself.
    return distance.across ? QRect(QPoint(middle - size.width() / 2, line + Bar + 1), size)
                           : QRect(QPoint(line + Bar + 1, middle - size.height() / 2), size);
}

// Must cover whatever paintEvent() draws for the gap, since setDistances() repaints nothing else;
// a change to the drawing belongs here as well.
QRect DistanceOverlay::area(const tarvilo::Distance& distance) const
{
    const int low = m_mapping.toWidget(distance.low);
    const int high = m_mapping.toWidget(distance.high);
    const int line = m_mapping.toWidget(distance.at) + m_mapping.zoom() / 2;
    const QRect span = distance.across ? QRect(low, line - Bar, high - low + 1, 2 * Bar + 1)
                                       : QRect(line - Bar, low, 2 * Bar + 1, high - low + 1);
    // One pixel more on each side leaves room for rounding at the edges.
    return span.united(labelRect(distance)).adjusted(-1, -1, 1, 1);
}

// Draws every gap whatever part is asked for; Qt clips the painting to the region being updated.
// Where gaps overlap, the later one lies on top.
void DistanceOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const tarvilo::Distance& distance : m_distances) {
        const int low = m_mapping.toWidget(distance.low);
        // The line ends on the last pixel before the far edge.
        const int high = m_mapping.toWidget(distance.high) - 1;
        const int line = m_mapping.toWidget(distance.at) + m_mapping.zoom() / 2;
        // Set anew for each gap, because the figure of the gap before left the pen white.
        painter.setPen(m_colour);
        if (distance.across) {
            painter.drawLine(low, line, high, line);
            painter.drawLine(low, line - Bar, low, line + Bar);
            painter.drawLine(high, line - Bar, high, line + Bar);
        } else {
            painter.drawLine(line, low, line, high);
            painter.drawLine(line - Bar, low, line + Bar, low);
            painter.drawLine(line - Bar, high, line + Bar, high);
        }
        const QRect label = labelRect(distance);
        painter.fillRect(label, m_colour);
        painter.setPen(Qt::white);
        painter.drawText(label, Qt::AlignCenter, QString::number(distance.length()));
    }
}
