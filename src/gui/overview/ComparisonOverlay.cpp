// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/ComparisonOverlay.h"

#include "gui/form/PreviewControls.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/preview/ScreenMapping.h"
#include "widgets/BiControl.h"

#include <QPainter>
#include <algorithm>

namespace {

// Keeps the elements that have a control on one screen and outlines where the compared file puts
// those that differ. The list is filled once, in the constructor; ghosts() works out the outlines
// anew at each paint, so a new comparison or zoom needs no more than a repaint.
const QColor GhostColour(0, 200, 255);

} // namespace

ComparisonOverlay::ComparisonOverlay(const ScreenMapping& mapping, const PreviewControls& previews,
                                     const LayoutComparison& comparison, QWidget* screen,
                                     QWidget* below)
    : ScreenOverlay(screen, below), m_mapping(mapping), m_comparison(comparison)
{
    setObjectName(QStringLiteral("ComparisonOverlay"));
    setAccessibleName(QStringLiteral("Vergleich"));
    for (const tarvilo::TSkinElement* element : tarvilo::FileOrder()) {
        const auto controls = tarvilo::ElementControls(*element);
        // One control directly on this screen is enough, whatever the parents of the element's
        // other controls.
        if (std::ranges::any_of(controls, [&](tarvilo::PreviewControl control) {
                return previews.widget(control)->parentWidget() == screen;
            }))
            m_elements.push_back(element);
    }
    connect(&m_comparison, &LayoutComparison::changed, this, [this] {
        setVisible(m_comparison.isActive());
        update();
    });
    connect(&m_mapping, &ScreenMapping::zoomChanged, this, qOverload<>(&QWidget::update));
    hide();
}

std::vector<QRect> ComparisonOverlay::ghosts() const
{
    std::vector<QRect> drawn;
    if (!m_comparison.isActive())
        return drawn;
    for (const tarvilo::TSkinElement* element : m_elements) {
        if (m_comparison.differs(*element))
            drawn.push_back(m_mapping.toWidget(m_comparison.otherRect(*element)));
    }
    return drawn;
}

void ComparisonOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(GhostColour, 1, Qt::DashDotLine));
    // With a pen one pixel wide, drawRect() covers one pixel more than the width and height given:
    // a ghost of 10 × 6 is passed as 9 × 5 and fills exactly its own rectangle.
    for (const QRect& ghost : ghosts())
        painter.drawRect(ghost.adjusted(0, 0, -1, -1));
}
