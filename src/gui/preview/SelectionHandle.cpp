// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/SelectionHandle.h"

#include <QPainter>
#include <QString>
#include <algorithm>

namespace {

// An edge on each axis means a corner and gets a diagonal cursor; a single side gets the cursor of
// its axis.
Qt::CursorShape resizeCursor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // The top left and bottom right corners lie on the diagonal that falls to the right, the
        // other two on the rising one.
        const bool falling =
            edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

QString handleName(Qt::Edges edges)
{
    QStringList parts;
    if (edges & Qt::TopEdge)
        parts << QStringLiteral("oben");
    if (edges & Qt::BottomEdge)
        parts << QStringLiteral("unten");
    if (edges & Qt::LeftEdge)
        parts << QStringLiteral("links");
    if (edges & Qt::RightEdge)
        parts << QStringLiteral("rechts");
    return QStringLiteral("Ziehpunkt ") + parts.join(u' ');
}

} // namespace

// Magenta stands out on the black buttons as well as on the pale maps.
const QColor SelectionHandle::OutlineColour(255, 0, 255);

SelectionHandle::SelectionHandle(Qt::Edges edges, QWidget* screen) : QWidget(screen), m_edges(edges)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(resizeCursor(edges));
    setAccessibleName(handleName(edges));
    hide();
}

// Size 5 centred on 100 gets an area of 8 from 96 on; paintEvent() insets the square by 4 - 2 = 2,
// so it covers 98 to 102.
void SelectionHandle::place(QPoint centre, int size)
{
    m_size = size;
    const int area = std::max(size, MinimumArea);
    setGeometry(centre.x() - area / 2, centre.y() - area / 2, area, area);
    // Sizes 5 and 8 share the same area, and an unchanged geometry alone would not repaint the new
    // square.
    update();
}

void SelectionHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(OutlineColour);
    painter.setBrush(Qt::white);
    const int inset = width() / 2 - m_size / 2;
    // The one-pixel pen draws one pixel beyond the given width and height, hence the size less
    // one.
    painter.drawRect(inset, inset, m_size - 1, m_size - 1);
}
