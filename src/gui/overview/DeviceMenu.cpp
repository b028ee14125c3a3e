// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/DeviceMenu.h"

#include "layout/DeviceSize.h"

#include <QActionGroup>

// Offers the diagonals as checkable entries of one exclusive group and words sizes for the one
// chosen. Each entry's handler holds its own diagonal and stores it before it emits
// diagonalChanged(), so a receiver that calls sizeLine() at once gets the new device.
DeviceMenu::DeviceMenu(QWidget* parent)
    : QMenu(QStringLiteral("Ge&rät"), parent), m_group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("deviceMenu"));
    setAccessibleName(QStringLiteral("Gerät"));
    const auto entry = [this](const QString& text, std::optional<double> diagonal) {
        QAction* action = addAction(text);
        action->setCheckable(true);
        // The entry without a diagonal starts checked, matching m_diagonal, which starts empty.
        action->setChecked(!diagonal);
        m_group->addAction(action);
        connect(action, &QAction::triggered, this, [this, diagonal] {
            // Clicking the checked entry triggers it again; that is no change, so no signal
            // follows.
            if (diagonal == m_diagonal)
                return;
            m_diagonal = diagonal;
            emit diagonalChanged(diagonal);
        });
    };
    entry(QStringLiteral("keins"), std::nullopt);
    for (const double diagonal : tarvilo::DeviceDiagonals)
        entry(QString::fromStdString(tarvilo::OneDecimalText(diagonal)) + u'"', diagonal);
}

QString DeviceMenu::sizeLine(const tarvilo::TElementRect& rect) const
{
    if (!m_diagonal)
        return {};
    return QStringLiteral("Auf %1\"-Gerät: %2")
        .arg(QString::fromStdString(tarvilo::OneDecimalText(*m_diagonal)),
             QString::fromStdString(tarvilo::MillimetreSize(rect, *m_diagonal)));
}

QList<QAction*> DeviceMenu::entries() const
{
    return m_group->actions();
}
