// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>
#include <QChar>
#include <QString>
#include <cstdint>

class QKeyEvent;

// A whole-number field with up and down arrows, as used for the four value fields of the main
// window. It has no bounds: the text is kept exactly as typed or pasted, and only reading it
// (value()) interprets it. Typing is limited to digits, signs and control characters. A text wider
// than the field shows its beginning, the sign first, while the field is not being edited, and
// whole in the tooltip.
class TRxSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit TRxSpinEdit(QWidget* parent = nullptr);

    // Reads a text as a whole number: optional leading blanks, then either at most one sign and
    // decimal digits of magnitude at most 2147483647, or "$" and hexadecimal digits taken as a
    // signed 32-bit pattern; any other text (empty, lone sign, trailing characters, too large)
    // reads as 0.
    static std::int32_t readValue(const QString& text);

    // Returns the current text read by readValue(); never changes the text.
    std::int32_t value() const;

    // Shows the value in plain decimal digits, replacing whatever the field held.
    void setValue(std::int32_t value);

    // Shows the text verbatim, unfiltered and unchecked, as a paste would; from its beginning
    // unless the field is being edited.
    void setText(const QString& text);

    // Adds steps to the value as read (0 for unreadable text) and shows the exact sum, even outside
    // the 32-bit range; nothing is clamped.
    void stepBy(int steps) override;

signals:
    // Emitted for every character the field accepted, before the field handles it; Enter comes as
    // QChar(13) and is then consumed by the field.
    void keyPressed(QChar key);

    // Emitted after a typed character was refused with a beep and left out of the text.
    void keyRefused(QChar key);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Names the whole text in the tooltip where it does not fit.
    void nameWhereCut();

    // Emits keyPressed for a character the field may take, or beeps and emits keyRefused; returns
    // whether the character was taken.
    bool admit(QChar key);
};
