// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TRxSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

namespace {

// A shown dialog holding the field, another focusable field and a default button, which Enter
// would click if the field let the key through; the spies record what the field reports.
class Host : public QDialog
{
public:
    // The children and spies exist before this body runs. The dialog is shown and asks to become
    // active at once, but both may take effect later, so tests have to wait before they rely on
    // focus.
    Host()
    {
        field->setGeometry(48, 21, 70, 21);
        other->setGeometry(48, 60, 70, 21);
        defaultButton->setGeometry(48, 100, 70, 21);
        defaultButton->setDefault(true);
        resize(200, 150);
        show();
        activateWindow();
    }

    // The order of these members matters. Tab follows the order in which the children are made, so
    // it leads from field to other, and the spies further down need field to exist already.
    TRxSpinEdit* field = new TRxSpinEdit(this);
    QLineEdit* other = new QLineEdit(this);
    QPushButton* defaultButton = new QPushButton(QStringLiteral("OK"), this);
    QSignalSpy pressed{field, &TRxSpinEdit::keyPressed};
    QSignalSpy refused{field, &TRxSpinEdit::keyRefused};

    // Activates the window and focuses the field; returns whether both happened.
    bool focusField()
    {
        // A widget in an inactive window does not get keyboard focus, so focusing any earlier
        // could leave the field without it.
        if (!QTest::qWaitForWindowActive(this))
            return false;
        field->setFocus();
        return QTest::qWaitFor([this] { return field->hasFocus(); });
    }
};

// Joins the first argument of every recorded signal, in the order of arrival, so that a run of
// keys can be compared as one string.
QString characters(const QSignalSpy& spy)
{
    QString result;
    for (const QList<QVariant>& arguments : spy)
        result += arguments.at(0).value<QChar>();
    return result;
}

// Types each character as one key click; QTest's own typing knows only ASCII.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

// Asks the style where it puts an arrow button, so that clicks hit it under whichever style is in
// use. The option is filled in by hand because the field's own initStyleOption is protected. The
// result is in the field's coordinates.
QPoint arrowCentre(const TRxSpinEdit& field, QStyle::SubControl arrow)
{
    QStyleOptionSpinBox option;
    option.initFrom(&field);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = field.buttonSymbols();
    option.frame = field.hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return field.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &field).center();
}

} // namespace

// Checks the spin field in three ways: how text is read as a number, which keys are accepted and
// reported, and how stepping, leaving and narrow widths affect what is shown. Tests of reading and
// setting use a bare field, while those needing focus or key events use a Host. Qt Test runs each
// slot once per row of its _data twin where it has one. The thread through the tables is that text
// the field cannot read counts as 0 but is left standing.
class TRxSpinEditTest : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void startsAtZero();
    void setValueShowsPlainDecimal_data();
    void setValueShowsPlainDecimal();
    void typing_data();
    void typing();
    void editingShortcutsAreNotTyping();
    void pastingIsNotFiltered();
    void composedCharactersAreFiltered();
    void enterGoesToTheOwnerOnly_data();
    void enterGoesToTheOwnerOnly();
    void steppingByKeys_data();
    void steppingByKeys();
    void steppingByArrowButtons_data();
    void steppingByArrowButtons();
    void leavingChangesNothing_data();
    void leavingChangesNothing();
    void longNumbersShowTheirBeginning_data();
    void longNumbersShowTheirBeginning();
};

void TRxSpinEditTest::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("digits") << "192" << 192;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("minus sign") << "-5" << -5;
    QTest::newRow("leading blanks") << "   42" << 42;
    QTest::newRow("blanks before sign") << "  -42" << -42;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Decimal input is limited by magnitude, so -2147483647 is the lowest number that can be read
    // this way. One lower, further down, gives 0.
    QTest::newRow("largest negative") << "-2147483647" << -2147483647;
    QTest::newRow("many leading zeros") << "000000000000000000012" << 12;
    QTest::newRow("hex") << "$1F" << 31;
    QTest::newRow("hex lower case, blanks") << "  $ff" << 255;
    // Hexadecimal digits are taken as a 32-bit pattern, so numbers with the top bit set come out
    // negative: all ones give -1, and $80000000 gives the smallest int, which decimal text cannot
    // reach.
    QTest::newRow("hex all ones") << "$FFFFFFFF" << -1;
    QTest::newRow("hex sign bit") << "$80000000" << std::numeric_limits<int>::min();
    // Nine digits are accepted because the limit is on the value and not on the length. $100000000
    // has nine digits too, but needs a 33rd bit.
    QTest::newRow("hex leading zeros") << "$000000001" << 1;

    // From here on the text cannot be read and gives 0. The caller cannot tell this from a real 0.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("lone minus") << "-" << 0;
    QTest::newRow("lone plus") << "+" << 0;
    QTest::newRow("two signs") << "--5" << 0;
    QTest::newRow("sign after digit") << "4-5" << 0;
    QTest::newRow("trailing sign") << "5-" << 0;
    // Blanks are skipped only in front of the number; behind it or after a sign they make the text
    // unreadable.
    QTest::newRow("trailing blank") << "5 " << 0;
    QTest::newRow("blank after sign") << "- 5" << 0;
    QTest::newRow("one too large") << "2147483648" << 0;
    // setValue can show this text for the smallest int, but reading it back gives 0.
    QTest::newRow("smallest 32-bit") << "-2147483648" << 0;
    QTest::newRow("far too large") << "99999999999999999999" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("digits then letter") << "12a" << 0;
    QTest::newRow("decimal point") << "1.5" << 0;
    QTest::newRow("non-ASCII digit") << QStringLiteral("\u0661") << 0;
    QTest::newRow("lone dollar") << "$" << 0;
    QTest::newRow("hex beyond 32 bits") << "$100000000" << 0;
    QTest::newRow("hex with sign") << "-$1F" << 0;
    QTest::newRow("hex non-digit") << "$1G" << 0;
    QTest::newRow("hex trailing blank") << "$1F " << 0;
}

void TRxSpinEditTest::reading()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    // The static function and a field holding the same text must agree, and reading must not tidy
    // the text: "007" has the value 7 but stays "007".
    QCOMPARE(TRxSpinEdit::readValue(text), expected);
    TRxSpinEdit field;
    field.setText(text);
    QCOMPARE(field.value(), expected);
    QCOMPARE(field.text(), text);
}

void TRxSpinEditTest::startsAtZero()
{
    Host host;
    QVERIFY(host.focusField());
    QCOMPARE(host.field->text(), QStringLiteral("0"));
}

void TRxSpinEditTest::setValueShowsPlainDecimal_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("positive") << 192 << "192";
    QTest::newRow("negative") << -5 << "-5";
    QTest::newRow("largest") << 2147483647 << "2147483647";
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << "-2147483648";
}

void TRxSpinEditTest::setValueShowsPlainDecimal()
{
    QFETCH(int, value);
    QFETCH(QString, shown);

    TRxSpinEdit field;
    // Starts from text that reads as 0. In the row for zero the value thus stays the same while
    // the text must change, so a setValue that skipped equal values would fail here.
    field.setText(QStringLiteral("4-5 typed"));
    field.setValue(value);
    QCOMPARE(field.text(), shown);
}

void TRxSpinEditTest::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("refused");

    // clang-format off
    QTest::newRow("digits") << "" << "123" << "123" << "";
    // The filter judges each character by itself and not by its place, so signs are accepted even
    // where the result is unreadable and counts as 0.
    QTest::newRow("signs anywhere") << "" << "+1-2+-3" << "+1-2+-3" << "";
    // Backspace removes the 2, which leaves 13. It counts as an accepted key, so the keyPressed
    // signals are expected to spell out all four keys, the \b included.
    QTest::newRow("backspace") << "" << "12\b3" << "13" << "";
    QTest::newRow("letter") << "12" << "a" << "12" << "a";
    QTest::newRow("letters between digits") << "" << "1x2Y3" << "123" << "xY";
    // Typed blanks are refused although readValue skips leading ones; these reach the field only
    // by other ways, such as pasting.
    QTest::newRow("blank") << "5" << " 6" << "56" << " ";
    QTest::newRow("decimal separators") << "" << "1,5.0" << "150" << ",.";
    // Hexadecimal numbers cannot be typed: both $ and F are refused and only the 1 remains.
    QTest::newRow("dollar") << "" << "$1F" << "1" << "$F";
    QTest::newRow("umlaut") << "7" << QStringLiteral("ä") << "7" << QStringLiteral("ä");
    // clang-format on
}

void TRxSpinEditTest::typing()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, refused);

    Host host;
    QVERIFY(host.focusField());
    // setText leaves the cursor at the end with nothing selected, so typing appends: "5" followed
    // by 6 gives "56".
    host.field->setText(start);

    type(host.field, typed);

    QCOMPARE(host.field->text(), expected);
    QCOMPARE(characters(host.refused), refused);
    QString accepted = typed;
    // Takes each refused character out of the typed text once; the rest must have been reported as
    // pressed. For "1x2Y3" with "xY" refused, "123" is left. This works as long as no row has a
    // character that is accepted in one place and refused in another.
    for (const QChar c : refused)
        accepted.remove(accepted.indexOf(c), 1);
    QCOMPARE(characters(host.pressed), accepted);
}

void TRxSpinEditTest::editingShortcutsAreNotTyping()
{
    Host host;
    QVERIFY(host.focusField());
    host.field->setText(QStringLiteral("123"));

    // Ctrl+A has to select everything and must not be refused as the letter a. That it worked
    // shows in the next key, which replaces 123 instead of adding to it.
    QTest::keyClick(host.field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(host.field, QStringLiteral("5"));

    QCOMPARE(host.refused.count(), 0);
    QCOMPARE(host.field->text(), QStringLiteral("5"));
}

void TRxSpinEditTest::pastingIsNotFiltered()
{
    Host host;
    QVERIFY(host.focusField());
    host.field->setText(QString());
    // This overwrites the clipboard of the session the test runs in.
    QApplication::clipboard()->setText(QStringLiteral("  $1F"));

    QTest::keyClick(host.field, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(host.refused.count(), 0);
    QCOMPARE(host.field->text(), QStringLiteral("  $1F"));
    // Pasted text passes even with characters that typing would refuse, and it is read like any
    // other: the blanks are skipped and $1F gives 31.
    QCOMPARE(host.field->value(), 31);
}

void TRxSpinEditTest::composedCharactersAreFiltered()
{
    Host host;
    QVERIFY(host.focusField());
    host.field->setText(QString());

    QInputMethodEvent composed;
    // Input methods deliver finished text in one event without single key presses. The field must
    // still judge it character by character: é is dropped and reported, while 5 and the minus go
    // in.
    composed.setCommitString(QStringLiteral("é5-"));
    QApplication::sendEvent(host.field, &composed);

    QCOMPARE(host.field->text(), QStringLiteral("5-"));
    QCOMPARE(characters(host.pressed), QStringLiteral("5-"));
    QCOMPARE(characters(host.refused), QStringLiteral("é"));
}

void TRxSpinEditTest::enterGoesToTheOwnerOnly_data()
{
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
}

void TRxSpinEditTest::enterGoesToTheOwnerOnly()
{
    QFETCH(Qt::Key, key);

    Host host;
    QVERIFY(host.focusField());
    host.field->setText(QStringLiteral("007"));
    QSignalSpy defaultClicked(host.defaultButton, &QPushButton::clicked);
    QString textSeenByOwner;
    // The lambda runs while the key is being handled, so it records the text as an owner sees it
    // when Enter is reported. It must still be the typed 007, not a tidied 7.
    connect(host.field, &TRxSpinEdit::keyPressed, host.field,
            [&] { textSeenByOwner = host.field->text(); });

    QTest::keyClick(host.field, key);

    // Both Enter keys are reported as character 13, so an owner needs to check for only one value.
    QCOMPARE(characters(host.pressed), QString(QChar(13)));
    QCOMPARE(textSeenByOwner, QStringLiteral("007"));
    QCOMPARE(host.refused.count(), 0);
    // Had the field passed the key on, the dialog would have clicked its default button.
    QCOMPARE(defaultClicked.count(), 0);
    QCOMPARE(host.field->text(), QStringLiteral("007"));
    QVERIFY(host.field->hasFocus());
    QTest::keyClicks(host.field, QStringLiteral("1"));
    // The new digit is added at the end, which shows that Enter neither selected the text nor
    // moved the cursor.
    QCOMPARE(host.field->text(), QStringLiteral("0071"));
}

void TRxSpinEditTest::steppingByKeys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expected");

    const Qt::KeyboardModifiers none;
    QTest::newRow("up") << "5" << Qt::Key_Up << none << "6";
    QTest::newRow("down") << "5" << Qt::Key_Down << none << "4";
    QTest::newRow("down below zero") << "0" << Qt::Key_Down << none << "-1";
    // A step writes the new number in plain decimal, so the plus sign is lost.
    QTest::newRow("signed text") << "+5" << Qt::Key_Up << none << "6";
    // Text that cannot be read counts as 0, so a step up gives 1 and a step down -1.
    QTest::newRow("unreadable steps from 0") << "4-5" << Qt::Key_Up << none << "1";
    QTest::newRow("empty steps from 0") << "" << Qt::Key_Down << none << "-1";
    // Stepping does not stop or wrap at the end of the int range: the text becomes 2147483648.
    // That is too large to be read, so the next step starts from 0, as a row below shows.
    QTest::newRow("past largest") << "2147483647" << Qt::Key_Up << none << "2147483648";
    QTest::newRow("past largest negative")
        << "-2147483647" << Qt::Key_Down << none << "-2147483648";
    QTest::newRow("too large steps from 0") << "2147483648" << Qt::Key_Up << none << "1";
    // QAbstractSpinBox by itself takes larger steps with Ctrl held and for the page keys. This
    // field must step by one with Ctrl and ignore the page keys.
    QTest::newRow("ctrl steps by one")
        << "5" << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ControlModifier) << "6";
    QTest::newRow("page up does not step") << "5" << Qt::Key_PageUp << none << "5";
    QTest::newRow("page down does not step") << "5" << Qt::Key_PageDown << none << "5";
}

void TRxSpinEditTest::steppingByKeys()
{
    QFETCH(QString, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expected);

    Host host;
    QVERIFY(host.focusField());
    host.field->setText(start);

    QTest::keyClick(host.field, key, modifiers);

    QCOMPARE(host.field->text(), expected);
    // Arrow keys change the number but are not characters, so neither signal may report them.
    QCOMPARE(host.pressed.count(), 0);
    QCOMPARE(host.refused.count(), 0);
}

void TRxSpinEditTest::steppingByArrowButtons_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up three times") << "0" << true << 3 << "3";
    QTest::newRow("down twice") << "192" << false << 2 << "190";
    QTest::newRow("unreadable steps from 0") << "abc" << true << 1 << "1";
    QTest::newRow("past largest") << "2147483647" << true << 1 << "2147483648";
}

void TRxSpinEditTest::steppingByArrowButtons()
{
    QFETCH(QString, start);
    QFETCH(bool, up);
    QFETCH(int, clicks);
    QFETCH(QString, expected);

    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host));
    host.field->setText(start);
    // Worked out once the window is active, when the field has its final size and style.
    const QPoint arrow =
        arrowCentre(*host.field, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);

    // Every click is a full press and release and must count as exactly one step, so three clicks
    // on 0 give 3.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(host.field, Qt::LeftButton, Qt::KeyboardModifiers(), arrow);

    QCOMPARE(host.field->text(), expected);
}

// None of these texts is what setValue would show for its value, or it cannot be read at all. A
// field that corrected its text on losing focus would therefore alter them.
void TRxSpinEditTest::leavingChangesNothing_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("leading zeros") << "007";
    QTest::newRow("plus sign") << "+5";
    QTest::newRow("unreadable") << "4-5";
    QTest::newRow("empty") << "";
    QTest::newRow("too large") << "2147483648";
    QTest::newRow("pasted hex") << "$1F";
}

void TRxSpinEditTest::leavingChangesNothing()
{
    QFETCH(QString, text);

    Host host;
    QVERIFY(host.focusField());
    host.field->setText(text);

    QTest::keyClick(host.field, Qt::Key_Tab);
    // The comparison below means something only once the field has really lost focus, so the test
    // waits for the other field to have it.
    QTRY_VERIFY(host.other->hasFocus());

    QCOMPARE(host.field->text(), text);
}

void TRxSpinEditTest::longNumbersShowTheirBeginning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fits");

    QTest::newRow("short") << "5" << 70 << true;
    // Eleven characters do not fit into 40 pixels, so the full number is expected as the tool tip.
    // The same text at a width of 400 must have none.
    QTest::newRow("negative, narrow") << "-2147483640" << 40 << false;
    QTest::newRow("largest, narrow") << "2147483647" << 40 << false;
    QTest::newRow("negative, wide") << "-2147483640" << 400 << true;
}

void TRxSpinEditTest::longNumbersShowTheirBeginning()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, fits);
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // The beginning is shown while the field is not being edited, so the focus is first put
    // elsewhere.
    host.other->setFocus();
    QTRY_VERIFY(host.other->hasFocus());
    host.field->resize(width, 21);
    // Goes through the number, not setText, so each row's text must be one that setValue writes
    // back unchanged. -2147483648 would not do, as it reads as 0.
    host.field->setValue(TRxSpinEdit::readValue(text));
    // Paints at once, so the checks that follow see the field as it is after a paint at the new
    // width.
    host.field->repaint();

    QCOMPARE(host.field->size(), QSize(width, 21));
    QCOMPARE(host.field->toolTip(), fits ? QString() : text);
    // The first character stands at the left edge, where the cursor before it is: in the first
    // quarter of the field, where the cursor at the end of a text that fills it never is.
    QLineEdit* edit = host.field->findChild<QLineEdit*>();
    const auto cursorLeft = [edit] {
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY2(cursorLeft() < edit->width() / 4, qPrintable(QString::number(cursorLeft())));

    // While the field is edited, the end that is typed stays in view; leaving it shows the
    // beginning again.
    QVERIFY(host.focusField());
    // Moves the cursor to the end and drops any selection made on focusing, so that the 1 is added
    // to the text and does not replace it.
    QTest::keyClick(edit, Qt::Key_End);
    type(host.field, QStringLiteral("1"));
    host.field->repaint();
    // The text is one character longer now and the cursor stands behind it: at 2 for "5", at 11
    // for "2147483647".
    QCOMPARE(edit->cursorPosition(), text.size() + 1);
    QTest::keyClick(host.field, Qt::Key_Tab);
    QTRY_VERIFY(host.other->hasFocus());
    host.field->repaint();
    // The longer text stays as typed even where it no longer fits an int, as with 21474836471;
    // only the visible part moves back to the beginning.
    QCOMPARE(host.field->text(), text + u'1');
    QVERIFY2(cursorLeft() < edit->width() / 4, qPrintable(QString::number(cursorLeft())));
}

// Supplies main with a QApplication, which the widgets and the clipboard need. The moc file is
// included here because the test class is declared in this source file.
QTEST_MAIN(TRxSpinEditTest)
#include "TRxSpinEditTest.moc"
