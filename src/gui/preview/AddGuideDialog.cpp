// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/AddGuideDialog.h"

#include "layout/Screens.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// Asks for one guide line in a small form and hands it back as a GuideLine. The chosen direction
// decides the range of the position, and both the direction and the position flow into the
// accessible names, which are renewed on each change. ask() is the whole round: it builds the
// dialog, runs it and reads the fields if it was accepted.
AddGuideDialog::AddGuideDialog(QWidget* parent)
    : QDialog(parent), m_across(new QRadioButton(QStringLiteral("&Waagerecht"))),
      m_upright(new QRadioButton(QStringLiteral("&Senkrecht"))), m_position(new QSpinBox)
{
    setObjectName(QStringLiteral("addGuideDialog"));
    setWindowTitle(QStringLiteral("Hilfslinie hinzufügen"));
    m_across->setChecked(true);
    m_position->setSuffix(QStringLiteral(" px"));
    // Radio buttons with the same parent exclude each other. The form layout gives both to the
    // dialog, so checking one clears the other.
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_across);
    orientation->addWidget(m_upright);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Richtung:"), orientation);
    form->addRow(QStringLiteral("&Position:"), m_position);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Following one button is enough: as the two are exclusive, this one toggles whichever is
    // clicked.
    connect(m_across, &QRadioButton::toggled, this, &AddGuideDialog::limitPosition);
    connect(m_position, &QSpinBox::valueChanged, this, &AddGuideDialog::nameAfterValues);
    // Checking the button above came before the connection, so the range is set here; until then
    // the spin box has Qt's default of 0 to 99.
    limitPosition();
    m_position->setFocus();
}

GuideLine AddGuideDialog::guide() const
{
    return {m_across->isChecked() ? Qt::Horizontal : Qt::Vertical, m_position->value()};
}

// The far edge itself is a valid position, so the range includes the full height or width.
// setRange() pulls a value beyond the new end down to it.
void AddGuideDialog::limitPosition()
{
    // A horizontal guide stands at a y coordinate.
    m_position->setRange(0, m_across->isChecked() ? tarvilo::ScreenHeight : tarvilo::ScreenWidth);
    // Needed although valueChanged leads there too: a value that fits both ranges emits nothing,
    // yet the name must change, for example from "Position: y 0" to "Position: x 0".
    nameAfterValues();
}

void AddGuideDialog::nameAfterValues()
{
    m_position->setAccessibleName(
        QStringLiteral("Position: %1 %2")
            .arg(m_across->isChecked() ? QStringLiteral("y") : QStringLiteral("x"))
            .arg(m_position->value()));
    // The state is spelled out in the name, so the names of both buttons have to be renewed
    // together.
    m_across->setAccessibleName(QStringLiteral("Waagerecht") +
                                (m_across->isChecked() ? QStringLiteral(", gewählt") : QString()));
    m_upright->setAccessibleName(QStringLiteral("Senkrecht") + (m_upright->isChecked()
                                                                    ? QStringLiteral(", gewählt")
                                                                    : QString()));
}

std::optional<GuideLine> AddGuideDialog::ask(QWidget* parent)
{
    // exec() blocks until the dialog closes; Escape and closing the window count as cancelling.
    AddGuideDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.guide();
}
