// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Arrangement.h"

#include <QMenu>
#include <array>

class QAction;

// The menu "&Anordnen": aligning, distributing and sizing alike the selected elements, each entry
// greyed out while fewer elements are selected than its command needs. It only asks: what the
// commands do is decided elsewhere.
class ArrangeMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ArrangeMenu(QWidget* parent = nullptr);

    // Enables the entries whose commands apply to a selection of count elements.
    void showSelectionSize(std::size_t count);

    // The entry of the command.
    QAction* commandAction(tarvilo::ArrangeCommand command) const;

signals:
    void arrangeRequested(tarvilo::ArrangeCommand command);

private:
    std::array<QAction*, tarvilo::ArrangeCommands.size()> m_actions{};
};
