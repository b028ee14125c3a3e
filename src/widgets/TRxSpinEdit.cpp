// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TRxSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>
#include <optional>

namespace {

constexpr std::int64_t largestMagnitude = std::numeric_limits<std::int32_t>::max();
constexpr QChar enterKey{u'\r'};

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// ASCII digits only: QChar::isDigit() would also take other scripts' digits.
bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isTypeable(QChar c)
{
    return isDecimalDigit(c) || c == u'+' || c == u'-' || isControl(c);
}

std::optional<int> hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (isDecimalDigit(c))
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return std::nullopt;
}

std::int32_t readHex(QStringView digits)
{
    if (digits.isEmpty())
        return 0;
    std::uint64_t pattern = 0;
    for (const QChar c : digits) {
        const std::optional<int> digit = hexDigit(c);
        if (!digit)
            return 0;
        pattern = pattern * 16 + static_cast<std::uint64_t>(*digit);
        if (pattern > std::numeric_limits<std::uint32_t>::max())
            return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
}

std::int32_t readDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return 0;
    std::int64_t magnitude = 0;
    for (const QChar c : text) {
        if (!isDecimalDigit(c))
            return 0;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > largestMagnitude)
            return 0;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Editing shortcuts such as Ctrl+A or Ctrl+V are commands, not typing; some platforms report
// their text as the letter, others as a control character, so the modifiers decide.
bool isEditingShortcut(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier ||
           modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

std::optional<QChar> typedCharacter(const QKeyEvent& event)
{
    // Both Enter keys type a carriage return, whatever text the platform attaches to them.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return enterKey;
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    const QChar first = text.front();
    if (!isControl(first) && isEditingShortcut(event))
        return std::nullopt;
    return first;
}

} // namespace

TRxSpinEdit::TRxSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &TRxSpinEdit::nameWhereCut);
    setValue(0);
}

std::int32_t TRxSpinEdit::readValue(const QString& text)
{
    QStringView rest{text};
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.sliced(1);
    if (!rest.isEmpty() && rest.front() == u'$')
        return readHex(rest.sliced(1));
    return readDecimal(rest);
}

std::int32_t TRxSpinEdit::value() const
{
    return readValue(text());
}

void TRxSpinEdit::setValue(std::int32_t value)
{
    setText(QString::number(value));
}

void TRxSpinEdit::setText(const QString& text)
{
    lineEdit()->setText(text);
    // Left where it ends, a long number would show its last digits without its sign. The field
    // that is being edited, in its window also while another one is active, keeps its cursor.
    if (const QWidget* edited = window()->focusWidget(); edited != this && edited != lineEdit())
        lineEdit()->setCursorPosition(0);
}

void TRxSpinEdit::stepBy(int steps)
{
    // Computed in 64 bits: stepping beyond the 32-bit range shows the true sum, which then reads
    // as 0 like any other too large text.
    setText(QString::number(std::int64_t{value()} + steps));
    selectAll();
}

QAbstractSpinBox::StepEnabled TRxSpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void TRxSpinEdit::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys step by exactly one, with or without Ctrl, where the spin box would step
    // by ten with Ctrl or on the paging keys, which are not stepping keys here.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->ignore();
        return;
    default:
        break;
    }
    const std::optional<QChar> key = typedCharacter(*event);
    if (!key) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (!admit(*key)) {
        event->accept();
        return;
    }
    // Enter belongs to the owner alone: the spin box would select the text and hand the key on
    // to the window.
    if (*key == enterKey) {
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

bool TRxSpinEdit::event(QEvent* event)
{
    // Composed characters (dead keys, input methods) are typing too and pass the same filter; a
    // control character is a command to the field, never part of its text. The spin box hands
    // these events straight to its line edit, so they are caught here rather than in
    // inputMethodEvent().
    if (event->type() == QEvent::InputMethod) {
        auto* composed = static_cast<QInputMethodEvent*>(event);
        QString kept;
        const QString committed = composed->commitString();
        for (const QChar c : committed) {
            if (admit(c) && !isControl(c))
                kept += c;
        }
        if (kept != committed)
            composed->setCommitString(kept, composed->replacementStart(),
                                      composed->replacementLength());
    }
    return QAbstractSpinBox::event(event);
}

void TRxSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // A menu or another window takes the focus only for a while: typing goes on where it was.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        lineEdit()->setCursorPosition(0);
}

void TRxSpinEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    nameWhereCut();
}

void TRxSpinEdit::nameWhereCut()
{
    QLineEdit* edit = lineEdit();
    // The line edit's own room for its text: inside its text margins and the two pixels it keeps
    // on either side, one pixel for the cursor.
    const QMargins margins = edit->textMargins();
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
    const QString text = edit->text();
    setToolTip(edit->fontMetrics().horizontalAdvance(text) + 1 > room ? text : QString());
}

bool TRxSpinEdit::admit(QChar key)
{
    if (!isTypeable(key)) {
        QApplication::beep();
        emit keyRefused(key);
        return false;
    }
    emit keyPressed(key);
    return true;
}
