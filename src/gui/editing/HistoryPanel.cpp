// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/HistoryPanel.h"

#include "gui/editing/HistoryDock.h"

#include <QAction>

// Ties a checkable action to the dock of the history's steps: toggling it runs show(), which makes
// the dock when first needed and sets its visibility.
HistoryPanel::HistoryPanel(LayoutHistory& history, QWidget* window)
    : QObject(window), m_history(history), m_window(window),
      m_show(new QAction(QStringLiteral("Verl&auf"), this))
{
    m_show->setObjectName(QStringLiteral("showHistory"));
    m_show->setCheckable(true);
    connect(m_show, &QAction::toggled, this, &HistoryPanel::show);
}

void HistoryPanel::show(bool shown)
{
    if (!m_dock) {
        if (!shown)
            return;
        m_dock = new HistoryDock(m_history, m_window);
        // Emitted before setVisible(), so that a handler can place the dock first.
        emit dockMade(m_dock);
    }
    m_dock->setVisible(shown);
    emit shownChanged();
}
