// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/GuideLine.h"
#include "layout/TElementRect.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QPolygon;
class ScreenMapping;
class SelectionHandle;

// Drawn above the preview controls of one screen panel, covering all of it: the outline of the
// active element with its eight handles, or, for an element without area or wholly outside the
// screen, a marker at the nearest screen edge; a thinner dashed frame around every other selected
// element; the guide lines of a snap; and the frame being drawn to select elements. It takes no
// clicks: its handles, separate widgets above it, take those that land on them. Overlay and handles
// stand beside the panel in its parent, so that the panel keeps exactly its controls, and follow
// the panel's place and size; coordinates in the overlay are panel pixels. It changes no control.
class SelectionOverlay : public QWidget
{
    Q_OBJECT

public:
    // Corners and side middles, clockwise from the top left.
    static constexpr std::size_t HandleCount = 8;

    // Handles are this many screen pixels wide and high.
    static constexpr int HandleSize = 5;

    // An overlay over the whole screen panel, with its handles above it; create it after the
    // panel's siblings, so that it lies above them.
    SelectionOverlay(const ScreenMapping& mapping, QWidget* screen);

    // The screen panel it lies over.
    QWidget* screenPanel() const { return m_screen; }

    // Outlines the rectangle (screen pixels), or nothing; redraws only what changed.
    void setSelection(const std::optional<tarvilo::TElementRect>& rect);
    const std::optional<tarvilo::TElementRect>& selection() const { return m_selection; }

    // Frames these rectangles (screen pixels) as selected beside the active element.
    void setCompanions(const std::vector<tarvilo::TElementRect>& rects);
    const std::vector<tarvilo::TElementRect>& companions() const { return m_companions; }

    // Shows the selecting frame over these panel pixels, or none.
    void setFrame(const std::optional<QRect>& frame);
    const std::optional<QRect>& frame() const { return m_frame; }

    // Shows these guide lines instead of the ones shown; redraws only what changed.
    void setGuides(const std::vector<GuideLine>& guides);
    const std::vector<GuideLine>& guides() const { return m_guides; }

    // The handles, shown while an outline is.
    const std::array<SelectionHandle*, HandleCount>& handles() const { return m_handles; }

    // The handle that moves exactly these edges, or nullptr.
    SelectionHandle* handle(Qt::Edges edges) const;

    // True when the selection is shown by the edge marker rather than an outline.
    bool showsMarker() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeHandles();
    QRect outline() const;
    QRect screenArea() const;
    QPolygon marker() const;
    QRegion selectionRegion() const;
    QRect guideRect(const GuideLine& guide) const;

    const ScreenMapping& m_mapping;
    QWidget* m_screen;
    std::optional<tarvilo::TElementRect> m_selection;
    std::vector<GuideLine> m_guides;
    std::vector<tarvilo::TElementRect> m_companions;
    std::optional<QRect> m_frame;
    std::array<SelectionHandle*, HandleCount> m_handles{};
};
