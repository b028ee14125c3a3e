// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/LayoutOverview.h"

#include "gui/form/PreviewControls.h"
#include "gui/overview/ComparisonCommands.h"
#include "gui/overview/ComparisonOverlay.h"
#include "gui/overview/DeviceMenu.h"
#include "gui/overview/ElementTable.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/preview/ElementToolTips.h"
#include "gui/preview/LayoutWarnings.h"

#include <QAction>

// Creates the comparison, its commands, the device menu and, on demand, the element table, and
// connects them. A new diagonal goes from the menu to the table, the findings and the tooltips,
// and a changed comparison renews the tooltips. The comparison has to be declared before the
// commands in the class, because members are initialised in that order and the commands take a
// reference to it.
LayoutOverview::LayoutOverview(const Parts& parts, QWidget* window)
    : QObject(window), m_parts(parts), m_comparison(new LayoutComparison(parts.previews, this)),
      m_showTable(new QAction(QStringLiteral("Element&tabelle"), this)),
      m_commands(new ComparisonCommands(parts.previews, parts.selection, parts.history,
                                        *m_comparison, window)),
      m_deviceMenu(new DeviceMenu(window))
{
    m_showTable->setObjectName(QStringLiteral("showElementTable"));
    m_showTable->setCheckable(true);
    connect(m_commands, &ComparisonCommands::activeTakenOver, this, &LayoutOverview::activeEdited);
    connect(m_deviceMenu, &DeviceMenu::diagonalChanged, this,
            [this](std::optional<double> diagonal) {
                // Until table() has been called there is no table to tell; it fetches the diagonal
                // itself when made.
                if (m_table)
                    m_table->setDiagonal(diagonal);
                m_parts.warnings.setDiagonal(diagonal);
                // Comes last, so that the tooltips are renewed when the findings already have the
                // new diagonal.
                m_parts.toolTips.updateAll();
            });
    // Reads the rectangle when the line is asked for, so the size shown is the current one.
    m_parts.toolTips.addLine([this](const tarvilo::TSkinElement& element) {
        return m_deviceMenu->sizeLine(tarvilo::CurrentRect(m_parts.previews, element));
    });
    m_parts.toolTips.addLine(
        [this](const tarvilo::TSkinElement& element) { return m_commands->toolTipLine(element); });
    connect(m_comparison, &LayoutComparison::changed, &m_parts.toolTips,
            &ElementToolTips::updateAll);
}

ElementTable& LayoutOverview::table()
{
    if (!m_table) {
        // The cast holds because the constructor gives the window, a QWidget, to QObject as
        // parent.
        m_table =
            new ElementTable(m_parts.previews, m_parts.selection, m_parts.history, m_parts.warnings,
                             *m_comparison, static_cast<QWidget*>(parent()));
        // Catches up on a diagonal chosen before the table existed.
        m_table->setDiagonal(m_deviceMenu->diagonal());
        connect(m_table, &ElementTable::activeEdited, this, &LayoutOverview::activeEdited);
        // Sent once, and after m_table is set, so a receiver that calls table() gets this table
        // and does not make a second.
        emit tableMade(m_table);
    }
    return *m_table;
}

void LayoutOverview::addGhosts(QWidget* screen, QWidget* below)
{
    // The pointer is not kept here, and each call adds another overlay, so call it once for each
    // screen.
    new ComparisonOverlay(m_parts.mapping, m_parts.previews, *m_comparison, screen, below);
}
