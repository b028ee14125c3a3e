// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/ScreenOverlay.h"
#include "layout/Distances.h"

#include <QColor>
#include <vector>

class ScreenMapping;

// Gaps drawn over one screen as design tools show them: a line with a bar at each end and its
// length in pixels beside its middle, in one colour. Its accessible name lists the lengths.
class DistanceOverlay : public ScreenOverlay
{
    Q_OBJECT

public:
    // Draws in colour over the screen panel, directly below the widget below.
    DistanceOverlay(const ScreenMapping& mapping, QWidget* screen, QWidget* below,
                    const QColor& colour);

    // Shows these gaps (screen pixels) instead of the ones shown.
    void setDistances(const std::vector<tarvilo::Distance>& distances);
    const std::vector<tarvilo::Distance>& distances() const { return m_distances; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The widget pixels the gap's line, bars and figure cover.
    QRect area(const tarvilo::Distance& distance) const;
    QRect labelRect(const tarvilo::Distance& distance) const;

    const ScreenMapping& m_mapping;
    QColor m_colour;
    std::vector<tarvilo::Distance> m_distances;
};
