// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/PreviewZoom.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/PinnedColumn.h"
#include "layout/PreviewControl.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"
#include "widgets/PixelPicture.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

int bottomAt(const QRect& design, int factor)
{
    return design.top() + design.height() * factor;
}

} // namespace

PreviewZoom::PreviewZoom(QMainWindow& window, PreviewControls& previews, ScreenView left,
                         ScreenView right, const std::vector<QWidget*>& column)
    : QObject(&window), m_window(window), m_previews(previews), m_frame(window.centralWidget()),
      m_column(new PinnedColumn(column, this)), m_designWindowSize(window.size())
{
    const auto screen = [](ScreenView parts) {
        return Screen{parts.panel, parts.panel->geometry(), parts.background,
                      parts.background->pos()};
    };
    m_left = screen(left);
    m_right = screen(right);
}

QSize PreviewZoom::windowSizeFor(int factor) const
{
    const int growth = factor - 1;
    const int designBottom = std::max(bottomAt(m_left.design, 1), bottomAt(m_right.design, 1));
    const int bottom = std::max(bottomAt(m_left.design, factor), bottomAt(m_right.design, factor));
    return m_designWindowSize +
           QSize((m_left.design.width() + m_right.design.width()) * growth, bottom - designBottom);
}

void PreviewZoom::setFactor(int factor)
{
    factor = std::clamp(factor, MinFactor, MaxFactor);
    if (factor == m_factor)
        return;
    if (m_factor == MinFactor) {
        m_placeBeforeZoom = m_window.frameGeometry().topLeft();
        m_placeByZoom = *m_placeBeforeZoom;
    }
    emit factorAboutToChange();
    m_factor = factor;
    layOutPage();
    placePage();
    fitWindow();
    emit factorChanged(m_factor);
}

void PreviewZoom::setFactorAround(int factor, QPoint global)
{
    QWidget* panel = nullptr;
    for (const Screen* screen : {&m_left, &m_right}) {
        if (screen->panel->rect().contains(screen->panel->mapFromGlobal(global)))
            panel = screen->panel;
    }
    if (!panel) {
        setFactor(factor);
        return;
    }
    const QPointF onScreen = QPointF(panel->mapFromGlobal(global)) / m_factor;
    setFactor(factor);
    if (!m_scroller)
        return;
    const QWidget* viewport = m_scroller->viewport();
    const QPoint off =
        panel->mapTo(viewport, (onScreen * m_factor).toPoint()) - viewport->mapFromGlobal(global);
    for (auto [bar, by] : {std::pair{m_scroller->horizontalScrollBar(), off.x()},
                           std::pair{m_scroller->verticalScrollBar(), off.y()}})
        bar->setValue(bar->value() + by);
}

void PreviewZoom::layOutPage()
{
    // Whatever stands right of the left screen moves along as that screen grows.
    const int shift = m_left.design.width() * (m_factor - 1);
    for (const Screen* screen : {&m_left, &m_right}) {
        const int left = screen->design.left() + (screen == &m_right ? shift : 0);
        screen->panel->setGeometry(left, screen->design.top(), screen->design.width() * m_factor,
                                   screen->design.height() * m_factor);
        screen->background->setZoom(m_factor);
        screen->background->move(screen->backgroundDesign * m_factor);
    }
    m_column->setShift(shift);
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls())
        m_previews.widget(control)->setZoom(m_factor);
}

void PreviewZoom::placePage()
{
    // Above factor 1 the frame panel stands in a scroll area, which scrolls when the window is
    // smaller than the page; at 1 it is the window's own central widget, as built.
    QWidget* focus = QApplication::focusWidget();
    const QSize page = windowSizeFor(m_factor) - QSize(0, m_window.menuBar()->sizeHint().height());
    if (m_factor > MinFactor) {
        if (!m_scroller) {
            m_window.takeCentralWidget();
            m_scroller = new QScrollArea;
            m_scroller->setObjectName(QStringLiteral("PageScroller"));
            m_scroller->setAccessibleName(QStringLiteral("Seite"));
            m_scroller->setFrameShape(QFrame::NoFrame);
            m_scroller->setWidgetResizable(true);
            m_scroller->setWidget(m_frame);
            m_window.setCentralWidget(m_scroller);
        }
        m_frame->setMinimumSize(page);
    } else if (m_scroller) {
        m_column->follow(nullptr);
        m_frame->setMinimumSize(0, 0);
        // The window deletes the scroll area it no longer shows.
        m_window.setCentralWidget(std::exchange(m_scroller, nullptr)->takeWidget());
    }
    // The page takes its place at once, not when the window gets round to it: the next click
    // may already aim at it.
    m_window.centralWidget()->show();
    m_window.layout()->activate();
    if (m_scroller)
        m_column->follow(m_scroller);
    if (focus)
        focus->setFocus();
}

void PreviewZoom::setBarBelow(QWidget* bar)
{
    m_barBelow = bar;
}

void PreviewZoom::setPanelBeside(QWidget* panel)
{
    m_panelBeside = panel;
}

void PreviewZoom::refit()
{
    fitWindow();
}

void PreviewZoom::reveal(const tarvilo::TSkinElement* element)
{
    if (!element || !m_scroller)
        return;
    const QWidget* viewport = m_scroller->viewport();
    const auto seen = [viewport](const QWidget* control) {
        // An element without area is marked at its place.
        const QRect shown(control->mapTo(viewport, QPoint()), control->size().expandedTo({1, 1}));
        return shown.intersects(viewport->rect());
    };
    const std::span<const tarvilo::PreviewControl> controls = tarvilo::ElementControls(*element);
    if (controls.empty() || std::ranges::any_of(controls, [&](auto control) {
            return seen(m_previews.widget(control));
        }))
        return;
    m_scroller->ensureWidgetVisible(m_previews.widget(controls.front()));
}

QSize PreviewZoom::fittedSize() const
{
    const bool shown = m_barBelow && !m_barBelow->isHidden();
    const bool beside = m_panelBeside && !m_panelBeside->isHidden();
    const int separator =
        m_window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_window);
    return windowSizeFor(m_factor) + QSize(beside ? m_panelBeside->width() + separator : 0,
                                           shown ? m_barBelow->sizeHint().height() : 0);
}

void PreviewZoom::fitWindow()
{
    // The compositor's answer to the last change of state sizes the window for the factor then.
    if (m_sizeAwaitsCompositor)
        return;
    if (!fitsOnScreen(fittedSize())) {
        m_maximisedForZoom = m_maximisedForZoom || !m_window.isMaximized();
        m_sizeAwaitsCompositor = false;
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
        return;
    }
    if (!m_window.isMaximized()) {
        takeSize();
        return;
    }
    // Whoever else maximised the window wants it so; the page fits or scrolls.
    if (std::exchange(m_maximisedForZoom, false))
        leaveMaximised();
}

bool PreviewZoom::fitsOnScreen(QSize wanted) const
{
    // Where the window stands only the compositor knows: grown, it might reach beyond the screen.
    if (!PlacesOwnWindows() && m_factor > MinFactor)
        return false;
    const QSize framed = wanted + m_window.frameGeometry().size() - m_window.geometry().size();
    const QSize available = m_window.screen()->availableGeometry().size();
    return framed.width() <= available.width() && framed.height() <= available.height();
}

void PreviewZoom::leaveMaximised()
{
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMaximized);
    QWindow* shown = m_window.windowHandle();
    if (PlacesOwnWindows() || !shown || !m_window.isVisible()) {
        takeSize();
        return;
    }
    // A compositor ends the connection of a window that sizes itself while the compositor holds
    // it maximised: the size waits for the compositor to let go (eventFilter).
    m_sizeAwaitsCompositor = true;
    shown->installEventFilter(this);
}

bool PreviewZoom::eventFilter(QObject* watched, QEvent* event)
{
    // The compositor's answer comes as a spontaneous change of state; the window's own wish to
    // leave the maximised state, sent before, changed its state already.
    if (m_sizeAwaitsCompositor && watched == m_window.windowHandle() &&
        event->type() == QEvent::WindowStateChange && event->spontaneous() &&
        !(m_window.windowHandle()->windowStates() & Qt::WindowMaximized)) {
        m_sizeAwaitsCompositor = false;
        takeSize();
    }
    return QObject::eventFilter(watched, event);
}

void PreviewZoom::takeSize()
{
    m_window.resize(fittedSize());
    if (!m_window.isVisible() || !PlacesOwnWindows())
        return;
    QRect placed = m_window.frameGeometry();
    // Back at its built size, the window returns where it stood before the zoom moved it, unless
    // the user has moved it since.
    if (m_factor == MinFactor && m_placeBeforeZoom) {
        if (placed.topLeft() == m_placeByZoom)
            placed.moveTopLeft(*m_placeBeforeZoom);
        m_placeBeforeZoom.reset();
    }
    // Grown where it stands, the window may reach beyond the screen: it moves back onto it.
    const QRect available = m_window.screen()->availableGeometry();
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    m_window.move(placed.topLeft());
    m_placeByZoom = placed.topLeft();
}
