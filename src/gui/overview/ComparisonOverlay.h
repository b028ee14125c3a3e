// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/ScreenOverlay.h"
#include "layout/SkinElements.h"

#include <vector>

class LayoutComparison;
class PreviewControls;
class ScreenMapping;

// Drawn over one screen panel while a comparison is: for every element of the screen that differs
// from the file compared with, its rectangle there, as a cyan dash-dotted ghost outline, unlike
// the magenta selection, the orange warnings and the yellow defaults.
class ComparisonOverlay : public ScreenOverlay
{
    Q_OBJECT

public:
    ComparisonOverlay(const ScreenMapping& mapping, const PreviewControls& previews,
                      const LayoutComparison& comparison, QWidget* screen, QWidget* below);

    // The ghost outlines as drawn now, in overlay pixels; none while no comparison is.
    std::vector<QRect> ghosts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ScreenMapping& m_mapping;
    const LayoutComparison& m_comparison;
    std::vector<const tarvilo::TSkinElement*> m_elements; // those with a control here
};
