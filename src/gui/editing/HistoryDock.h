// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

class HistoryView;
class LayoutHistory;

// The history's steps, docked beside the screens.
class HistoryDock : public QDockWidget
{
    Q_OBJECT

public:
    // A hidden dock around the list of the history's steps.
    HistoryDock(LayoutHistory& history, QWidget* parent = nullptr);

    HistoryView& view() const { return *m_view; }

private:
    HistoryView* m_view;
};
