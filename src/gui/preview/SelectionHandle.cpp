// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/SelectionHandle.h"

#include <QString>

namespace {

Qt::CursorShape resizeCursor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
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

SelectionHandle::SelectionHandle(Qt::Edges edges, QWidget* screen) : QWidget(screen), m_edges(edges)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(resizeCursor(edges));
    setAccessibleName(handleName(edges));
    hide();
}
