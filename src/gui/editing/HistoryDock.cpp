// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/HistoryDock.h"

#include "gui/editing/HistoryView.h"
#include "gui/editing/LayoutHistory.h"

namespace {

// Wide enough for "„schematic2“ verschieben" in the window's font.
constexpr int DockWidth = 190;

} // namespace

HistoryDock::HistoryDock(LayoutHistory& history, QWidget* parent)
    : QDockWidget(QStringLiteral("Verlauf"), parent), m_view(history.createView(this))
{
    setObjectName(QStringLiteral("historyDock"));
    setAccessibleName(QStringLiteral("Verlauf"));
    // Shown and hidden by the menu alone, which sizes the window for it.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea);
    setFixedWidth(DockWidth);
    setWidget(m_view);
    hide();
}
