// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/GuideLine.h"
#include "gui/preview/ScreenOverlay.h"

#include <vector>

class RulerGuides;
class ScreenMapping;

// The designer's guides drawn over one screen, over its pictures and under the selection: thin
// lines of a colour of their own, a guide that an element snaps to wider and brighter.
class GuideOverlay : public ScreenOverlay
{
    Q_OBJECT

public:
    // Draws the guides over the screen panel, directly below the widget below.
    GuideOverlay(const RulerGuides& guides, const ScreenMapping& mapping, QWidget* screen,
                 QWidget* below);

    // The line's colour, and that of a highlighted one.
    static const QColor Colour;
    static const QColor HighlightColour;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Drawn
    {
        GuideLine guide;
        bool highlighted = false;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    std::vector<Drawn> wanted() const;
    QRect lineRect(const Drawn& line) const;
    void refresh();

    const RulerGuides& m_guides;
    const ScreenMapping& m_mapping;
    std::vector<Drawn> m_drawn;
};
