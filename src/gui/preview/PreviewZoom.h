// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/form/ScreenView.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class PinnedColumn;
class PixelPicture;
class PreviewControls;
class QMainWindow;
class QScrollArea;
class QWidget;
namespace tarvilo {
struct TSkinElement;
}

// The zoom of the two screen previews. At a factor above 1 both screens, their background
// pictures and their controls are enlarged by that whole factor with sharp pixels, the editing
// column keeps its size and moves along between them, and the window grows to fit the page; where
// the screen's available area is too small, or where the compositor places the windows and the
// grown window could reach beyond the screen (PlacesOwnWindows), the window is maximised and the
// screens scroll while the column stays in view. At 1 the window is exactly as built. A window the
// user has maximised stays so. The rectangles of the controls stay in unzoomed pixels.
class PreviewZoom : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinFactor = 1;
    static constexpr int MaxFactor = 4;

    // Takes the window as it was built, at factor 1 and at its design size: its central widget
    // frames the page that holds the two screens, left and right, and the column of widgets
    // between them.
    PreviewZoom(QMainWindow& window, PreviewControls& previews, ScreenView left, ScreenView right,
                const std::vector<QWidget*>& column);

    int factor() const { return m_factor; }

    // The window's size without its frame that shows the whole page at factor.
    QSize windowSizeFor(int factor) const;

    // A bar below the page, such as the status bar: while it is shown, the window is taller by it.
    void setBarBelow(QWidget* bar);

    // A panel docked right of the page, such as the element table: while it is shown, the window
    // is wider by it and the dock's separator, so that the page keeps its size and place.
    void setPanelBeside(QWidget* panel);

public slots:
    // Enlarges the previews factor times (clamped to MinFactor … MaxFactor) and fits the window.
    void setFactor(int factor);

    // As setFactor, and where the page then scrolls, the screen pixel at the global point stays
    // under it, as for a zoom by the wheel; for a point on neither screen, as setFactor alone.
    void setFactorAround(int factor, QPoint global);

    // Fits the window anew to the page and the bar below it, as after a change of the factor.
    void refit();

    // Scrolls the page, where it scrolls, so that the element's control comes into view on one of
    // its screens; nothing while some of it can be seen, or for nullptr.
    void reveal(const tarvilo::TSkinElement* element);

signals:
    // The factor is about to change, with the page still laid out for the old one.
    void factorAboutToChange();

    // The factor has changed and the page is laid out for it.
    void factorChanged(int factor);

private:
    struct Screen
    {
        QWidget* panel = nullptr;
        QRect design;
        PixelPicture* background = nullptr;
        QPoint backgroundDesign;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void layOutPage();
    void placePage();
    void fitWindow();
    QSize fittedSize() const;
    bool fitsOnScreen(QSize wanted) const;
    void leaveMaximised();
    void takeSize();

    QMainWindow& m_window;
    PreviewControls& m_previews;
    QWidget* m_frame;
    Screen m_left;
    Screen m_right;
    PinnedColumn* m_column;
    QSize m_designWindowSize;
    QScrollArea* m_scroller = nullptr;
    // Where the window stood before the factor left 1, and where the zoom last put it.
    std::optional<QPoint> m_placeBeforeZoom;
    QPoint m_placeByZoom;
    bool m_maximisedForZoom = false;
    bool m_sizeAwaitsCompositor = false;
    int m_factor = MinFactor;
    QWidget* m_barBelow = nullptr;
    QWidget* m_panelBeside = nullptr;
};
