// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/ScreenOverlay.h"
#include "layout/PreviewControl.h"

#include <QRegion>
#include <vector>

class LayoutWarnings;
class PreviewControls;
class QPainter;
class ScreenMapping;

// Drawn over one screen panel, below the selection outline: from PixelGrid::FirstZoom on the grid
// of the screen's pixels, the default rectangle of every element of the screen as a thin dashed
// outline while the defaults are shown, and a warning-coloured frame inside every element with a
// finding while the warnings are shown.
class LayoutOverlay : public ScreenOverlay
{
    Q_OBJECT

public:
    // An overlay over the screen panel, directly below the widget below (the selection overlay).
    LayoutOverlay(const ScreenMapping& mapping, const PreviewControls& previews,
                  const LayoutWarnings& warnings, QWidget* screen, QWidget* below);

    bool defaultsShown() const { return m_defaultsShown; }

    // The frames of the warnings as they are drawn now, in overlay pixels.
    QRegion warningFrames() const;

public slots:
    void setDefaultsShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateWarnings();
    void paintWarnings(QPainter& painter) const;

    const ScreenMapping& m_mapping;
    const PreviewControls& m_previews;
    const LayoutWarnings& m_warnings;
    std::vector<tarvilo::PreviewControl> m_controls; // the controls of elements on this screen
    QRegion m_warningsDrawn;
    bool m_defaultsShown = false;
};
