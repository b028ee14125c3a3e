// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A frame panel with a one-pixel raised outer and a one-pixel lowered inner bevel, filled by one
// content widget inside the bevels.
class BevelPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BevelWidth = 2;

    explicit BevelPanel(QWidget* parent = nullptr);

    // Makes content a child that fills the panel inside the bevels and follows its size.
    void setContent(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;
};
