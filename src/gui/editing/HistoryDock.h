// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

class HistoryView;
class LayoutHistory;
class QAction;

// The history's steps, docked beside the screens and hidden until "&Verlauf" shows it.
class HistoryDock : public QDockWidget
{
    Q_OBJECT

public:
    // A hidden dock around the list of the history's steps.
    HistoryDock(LayoutHistory& history, QWidget* parent = nullptr);

    HistoryView& view() const { return *m_view; }

    // "Verl&auf", checked while the dock is shown.
    QAction* showAction() const { return m_show; }

private:
    HistoryView* m_view;
    QAction* m_show;
};
