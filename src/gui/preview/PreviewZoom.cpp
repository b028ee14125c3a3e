// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/PreviewZoom.h"

#include "gui/form/PreviewControls.h"
#include "layout/PreviewControl.h"
#include "widgets/BiControl.h"
#include "widgets/PixelPicture.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <utility>

namespace {

int bottomAt(const QRect& design, int factor)
{
    return design.top() + design.height() * factor;
}

} // namespace

PreviewZoom::PreviewZoom(QMainWindow& window, PreviewControls& previews, ScreenParts left,
                         ScreenParts right)
    : QObject(&window), m_window(window), m_previews(previews), m_frame(window.centralWidget()),
      m_designWindowSize(window.size())
{
    const auto screen = [](ScreenParts parts) {
        return Screen{parts.panel, parts.panel->geometry(), parts.background,
                      parts.background->pos()};
    };
    m_left = screen(left);
    m_right = screen(right);
    for (QWidget* part :
         left.panel->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part != m_left.panel && part != m_right.panel)
            m_column.push_back({part, part->x()});
    }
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
    emit factorAboutToChange();
    m_factor = factor;
    layOutPage();
    placePage();
    fitWindow();
    emit factorChanged(m_factor);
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
    for (const ColumnPart& part : m_column)
        part.widget->move(part.designLeft + shift, part.widget->y());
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
        m_frame->setMinimumSize(0, 0);
        // The window deletes the scroll area it no longer shows.
        m_window.setCentralWidget(std::exchange(m_scroller, nullptr)->takeWidget());
    }
    // The page takes its place at once, not when the window gets round to it: the next click
    // may already aim at it.
    m_window.centralWidget()->show();
    m_window.layout()->activate();
    if (focus)
        focus->setFocus();
}

void PreviewZoom::fitWindow()
{
    const QSize wanted = windowSizeFor(m_factor);
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    const QRect available = m_window.screen()->availableGeometry();
    if (wanted.width() + frame.width() > available.width() ||
        wanted.height() + frame.height() > available.height()) {
        m_maximisedForZoom = m_maximisedForZoom || !m_window.isMaximized();
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
        return;
    }
    if (m_maximisedForZoom)
        m_window.setWindowState(m_window.windowState() & ~Qt::WindowMaximized);
    m_maximisedForZoom = false;
    m_window.resize(wanted);
    if (!m_window.isVisible())
        return;
    // Grown where it stands, the window may reach beyond the screen: it moves back onto it.
    QRect placed = m_window.frameGeometry();
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    m_window.move(placed.topLeft());
}
