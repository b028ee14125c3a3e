// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/GuideOverlay.h"

#include "gui/preview/RulerGuides.h"
#include "gui/preview/ScreenMapping.h"

#include <QPainter>
#include <algorithm>

// Apart from the selection's magenta, the snap lines' blue and the outlines' turquoise.
const QColor GuideOverlay::Colour(0, 200, 0);
const QColor GuideOverlay::HighlightColour(130, 255, 90);

GuideOverlay::GuideOverlay(const RulerGuides& guides, const ScreenMapping& mapping, QWidget* screen,
                           QWidget* below)
    : ScreenOverlay(screen, below), m_guides(guides), m_mapping(mapping)
{
    setObjectName(QStringLiteral("GuideOverlay"));
    setAccessibleName(QStringLiteral("Hilfslinien"));
    connect(&guides, &RulerGuides::changed, this, &GuideOverlay::refresh);
    // A zoom moves the lines while m_drawn stays equal, so refresh() would find nothing to do; the
    // whole overlay is repainted instead.
    connect(&mapping, &ScreenMapping::zoomChanged, this, [this] { update(); });
    refresh();
    show();
}

// The highlight is part of each entry's comparison, so a guide that gains or loses it counts as
// one line gone and another come.
std::vector<GuideOverlay::Drawn> GuideOverlay::wanted() const
{
    std::vector<Drawn> lines;
    for (const GuideLine& guide : m_guides.active())
        lines.push_back({guide, std::ranges::find(m_guides.highlighted(), guide) !=
                                    m_guides.highlighted().end()});
    return lines;
}

QRect GuideOverlay::lineRect(const Drawn& line) const
{
    // A highlighted line reaches a pixel further each side.
    const int spread = line.highlighted ? 1 : 0;
    // For a guide at widget pixel 40, a plain vertical line covers column 40 and a highlighted one
    // columns 39 to 41.
    const int at = m_mapping.toWidget(line.guide.position);
    return line.guide.orientation == Qt::Vertical ? QRect(at - spread, 0, 1 + 2 * spread, height())
                                                  : QRect(0, at - spread, width(), 1 + 2 * spread);
}

void GuideOverlay::refresh()
{
    std::vector<Drawn> lines = wanted();
    if (lines == m_drawn)
        return;
    // Only the lines that come or go are drawn anew: the screens beneath are costly at 400 %.
    QRegion changed;
    // Lines that go: a lost highlight is found here with its wide rectangle, so its outer pixels
    // are cleared too.
    for (const Drawn& line : m_drawn) {
        if (std::ranges::find(lines, line) == lines.end())
            changed |= lineRect(line);
    }
    // Lines that come, including those that only changed their highlight.
    for (const Drawn& line : lines) {
        if (std::ranges::find(m_drawn, line) == m_drawn.end())
            changed |= lineRect(line);
    }
    // Replaced only after both loops have compared against the old lines. update() merely
    // schedules the painting, so paintEvent() already reads the new ones.
    m_drawn = std::move(lines);
    update(changed);
}

void GuideOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Goes through all lines; Qt clips the painting to the region given to update().
    for (const Drawn& line : m_drawn)
        painter.fillRect(lineRect(line), line.highlighted ? HighlightColour : Colour);
}
