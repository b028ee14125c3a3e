// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class HistoryDock;
class LayoutHistory;
class QAction;
class QWidget;

// "&Ansicht › Verl&auf": shows and hides the dock of the history's steps, which is made the first
// time it is shown, so that a window that never shows it has none.
class HistoryPanel : public QObject
{
    Q_OBJECT

public:
    // The entry for the history's steps, whose dock will stand in window.
    HistoryPanel(LayoutHistory& history, QWidget* window);

    // "Verl&auf", checked while the dock is shown.
    QAction* showAction() const { return m_show; }

    // The dock, nullptr until first shown.
    HistoryDock* dock() const { return m_dock; }

signals:
    // The dock has been made, hidden, for the window to place.
    void dockMade(HistoryDock* dock);

    // The dock has been shown or hidden.
    void shownChanged();

private:
    void show(bool shown);

    LayoutHistory& m_history;
    QWidget* m_window;
    QAction* m_show;
    HistoryDock* m_dock = nullptr;
};
