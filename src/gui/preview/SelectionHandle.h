// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// One of the eight handles on the outline of the selected element: a small square that takes the
// clicks landing on it and shows the resize cursor of the edges it moves. The overlay draws it;
// the handle itself draws nothing and never takes the keyboard focus.
class SelectionHandle : public QWidget
{
    Q_OBJECT

public:
    // A handle that moves the edges: one edge for the middle of a side, two for a corner.
    SelectionHandle(Qt::Edges edges, QWidget* parent);

    Qt::Edges edges() const { return m_edges; }

private:
    Qt::Edges m_edges;
};
