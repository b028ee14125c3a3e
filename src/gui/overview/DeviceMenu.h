// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/TElementRect.h"

#include <QMenu>
#include <optional>

class QActionGroup;

// The menu "Ge&rät" in "&Ansicht": the screen diagonal of the device the layout is meant for,
// "keins" at first or one of the handhelds' diagonals, one checked at a time.
class DeviceMenu : public QMenu
{
    Q_OBJECT

public:
    explicit DeviceMenu(QWidget* parent = nullptr);

    // The diagonal chosen, in inches; nullopt for "keins".
    std::optional<double> diagonal() const { return m_diagonal; }

    // The rectangle's width and height on the device chosen: "Auf 3,5"-Gerät: 10,7 × 7,8 mm";
    // "" for "keins".
    QString sizeLine(const tarvilo::TElementRect& rect) const;

    // The entries "keins", "2,8"", … in their order.
    QList<QAction*> entries() const;

signals:
    // Another diagonal was chosen (nullopt: "keins").
    void diagonalChanged(std::optional<double> diagonal);

private:
    QActionGroup* m_group;
    std::optional<double> m_diagonal;
};
