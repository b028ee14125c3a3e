// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

class PreviewZoom;
class QAction;
class QActionGroup;

// The menu "&Ansicht": the zoom of the two previews, one factor checked at a time, with steps in
// and out and back to the original size, what is drawn over and beside the previews, and the
// guides.
class ViewMenu : public QMenu
{
    Q_OBJECT

public:
    ViewMenu(PreviewZoom& zoom, QWidget* parent = nullptr);

    // "Zoom &100 %" to "Zoom &400 %", for the factors 1 to 4.
    QList<QAction*> zoomFactors;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* originalSize = nullptr;
    QAction* showWarnings = nullptr;
    QAction* showDefaults = nullptr;
    QAction* showRulers = nullptr;
    QAction* addGuide = nullptr;
    QAction* removeGuides = nullptr;
    QAction* showGuides = nullptr;
    QAction* showStatusBar = nullptr;

    // Zooms in and out by Ctrl+wheel over the widget, a step for each notch.
    void zoomByWheelOver(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createZoomActions();
    void createOverlayActions();
    void showFactor(int factor);

    PreviewZoom& m_zoom;
    QActionGroup* m_factors = nullptr;
    // The wheel's turn not yet taken as a step, for wheels that turn in fine steps.
    int m_wheelTurn = 0;
};
