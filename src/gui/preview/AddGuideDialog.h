// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/GuideLine.h"

#include <QDialog>
#include <optional>

class QRadioButton;
class QSpinBox;

// "Hilfslinie hinzufügen": asks whether the guide lies across ("&Waagerecht", at a y coordinate)
// or upright ("&Senkrecht", at an x coordinate) and where, in screen pixels from 0 to the
// screen's height or width.
class AddGuideDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddGuideDialog(QWidget* parent = nullptr);

    // The guide the fields describe.
    GuideLine guide() const;

    QRadioButton* across() const { return m_across; }
    QRadioButton* upright() const { return m_upright; }
    QSpinBox* position() const { return m_position; }

    // Asks for a guide over parent; nothing when cancelled.
    static std::optional<GuideLine> ask(QWidget* parent);

private:
    void limitPosition();
    void nameAfterValues();

    QRadioButton* m_across;
    QRadioButton* m_upright;
    QSpinBox* m_position;
};
