// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// One of the eight handles on the outline of the selected element: a square drawn white in the
// outline's colour, in the middle of a larger area that takes the clicks landing on it and shows
// the resize cursor of the edges it moves. It stands above the screen, so that it is drawn whole
// at the screen's edge, and never takes the keyboard focus.
class SelectionHandle : public QWidget
{
    Q_OBJECT

public:
    // A handle that moves the edges: one edge for the middle of a side, two for a corner.
    SelectionHandle(Qt::Edges edges, QWidget* parent);

    Qt::Edges edges() const { return m_edges; }

    // Places the handle's square of that size centred on the point (parent pixels), in an area
    // that takes the mouse at least MinimumArea pixels wide and high.
    void place(QPoint centre, int size);

    // The side of the smallest area that takes the mouse.
    static constexpr int MinimumArea = 8;

    // The colour of the selection's outline, which frames the square.
    static const QColor OutlineColour;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edges m_edges;
    int m_size = 0;
};
