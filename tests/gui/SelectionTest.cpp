// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/PushButton.h"
#include "layout/SkinElements.h"
#include "widgets/TBI_Button.h"
#include "widgets/TRxSpinEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

namespace {

// The window as a user finds it after start, clicked and typed into through its screen.
struct Editor : ShownWindow
{
    // A left click at point of the screen panel, wherever the topmost control there is.
    void clickScreen(const char* screen, QPoint point)
    {
        // The click goes through the native window, so the point is mapped from the panel to the
        // form first. Qt then picks the receiver by position, so overlapping controls compete for
        // the click just as they do for a user.
        const auto* panel = form.findChild<QWidget*>(QLatin1StringView(screen));
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&form, point));
    }

    // A left click through the window in the middle of the widget's visible part.
    void clickMiddle(const QWidget* widget)
    {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&form, widget->rect().center()));
    }

    // Looks the preview widget up and clicks its centre, so the control must have an area and must
    // not be covered there by another one.
    void click(PreviewControl control) { clickMiddle(form.previews().widget(control)); }

    void clickSetzeWerte() { clickMiddle(form.BI_Button1); }

    // Replaces a field's text by typing, as a user selecting all and typing over it would.
    static void type(TRxSpinEdit* field, const QString& text)
    {
        // Backspace after selecting all empties the field. Without it an empty text would type
        // nothing and leave the old content standing, and the "empty" rows of
        // applyReadsTheFields() rely on a field that is really empty.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    void typeFields(const QStringList& texts)
    {
        // The order is width, height, left, top, the same as in fieldTexts(), texts() and
        // TElementRect. The loop reads one text per field without checking the list, so callers
        // must pass four.
        const QList<TRxSpinEdit*> fields{form.breite, form.hoehe, form.posx, form.posy};
        for (qsizetype i = 0; i < fields.size(); ++i)
            type(fields[i], texts[i]);
    }

    QStringList fieldTexts() const
    {
        return {form.breite->text(), form.hoehe->text(), form.posx->text(), form.posy->text()};
    }

    TElementRect rect(PreviewControl control) { return form.previews().rect(control); }
};

// Puts a rectangle into the field order, so that it can be compared directly with fieldTexts().
QStringList texts(const TElementRect& r)
{
    return {QString::number(r.Width), QString::number(r.Height), QString::number(r.Left),
            QString::number(r.Top)};
}

// What the four fields show in a new window before an element has been selected.
const QStringList Untouched{"0", "0", "0", "0"};

} // namespace

class SelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void selectByClick_data();
    void selectByClick();
    void controlOfNoElementSelectsNothing();
    void applyReadsTheFields_data();
    void applyReadsTheFields();
    void applyMovesBothControlsOfAPair();
    void applyWithoutSelectionDoesNothing();
    void enterIsConsumedByTheField();
    void previewsAndSetzeWerteLeaveTheFocus();
    void steppingChangesOnlyTheField();
    void elementWithoutAreaCanComeBack();
    void resetElement_data();
    void resetElement();
    void resetElementBeforeSelection();
    void resetAllKeepsSelectionAndFields();
};

void SelectionTest::selectByClick_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("zoomin") << "Panel2" << QPoint(210, 50) << "zoomin"
                            << QStringList{"48", "35", "192", "34"};
    // center covers rows 0 to 34 and zoomin starts at row 34, so they share that row. A click at y
    // = 34 reaches zoomin, while y = 33 in the next row still reaches center.
    QTest::newRow("bottom row of center")
        << "Panel2" << QPoint(200, 34) << "zoomin" << QStringList{"48", "35", "192", "34"};
    QTest::newRow("center") << "Panel2" << QPoint(200, 33) << "center"
                            << QStringList{"48", "35", "192", "0"};
    // to covers rows 248 to 267 and from starts at row 266, so both claim rows 266 and 267. The
    // click at y = 267 must go to from.
    QTest::newRow("to's two bottom rows")
        << "Panel2" << QPoint(100, 267) << "from" << QStringList{"183", "20", "57", "266"};
    QTest::newRow("to on the schematic screen")
        << "Panel3" << QPoint(100, 255) << "to" << QStringList{"183", "20", "57", "248"};
    // largedummy and infobar have the same rectangle on different screens, so only the panel that
    // is clicked tells them apart in this row and the next.
    QTest::newRow("largedummy") << "Panel2" << QPoint(100, 290) << "largedummy"
                                << QStringList{"240", "15", "0", "286"};
    QTest::newRow("infobar") << "Panel3" << QPoint(100, 290) << "infobar"
                             << QStringList{"240", "15", "0", "286"};
    QTest::newRow("auto") << "Panel2" << QPoint(210, 230) << "auto"
                          << QStringList{"48", "35", "192", "213"};
    QTest::newRow("distance gauge")
        << "Panel3" << QPoint(20, 260) << "distance" << QStringList{"57", "38", "0", "248"};
}

void SelectionTest::selectByClick()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, point);
    QFETCH(QString, selected);
    QFETCH(QStringList, fields);

    Editor editor;
    QVERIFY(editor.active);
    // These numbers differ from each row's expected fields, so the comparison below passes only if
    // the click has rewritten all four.
    editor.typeFields({"1", "2", "3", "4"});
    editor.clickScreen(screen.toLatin1().constData(), point);

    // A selection shows in three places that must agree: the global active_element, the label and
    // the fields.
    QCOMPARE(active_element, selected);
    QCOMPARE(editor.form.lbl_element->text(), selected);
    QCOMPARE(editor.fieldTexts(), fields);
}

void SelectionTest::controlOfNoElementSelectsNothing()
{
    Editor editor;
    QVERIFY(editor.active);
    QCOMPARE(editor.form.lbl_element->text(), "- - - - - - - - - - - -");

    // With nothing selected, a control of no element still replaces the starting row of dashes by
    // a shorter one and leaves the fields alone.
    editor.click(BI_ImageButton17);
    QCOMPARE(active_element, "- - - - - - - -");
    QCOMPARE(editor.form.lbl_element->text(), "- - - - - - - -");
    QCOMPARE(editor.fieldTexts(), Untouched);

    editor.click(btn_pan);
    editor.typeFields({"9", "8", "7", "6"});
    // With pan selected, the same kind of click must change neither the selection nor the typed
    // values that have not been applied yet.
    editor.click(BI_ImageButton19);
    QCOMPARE(active_element, "pan");
    QCOMPARE(editor.form.lbl_element->text(), "pan");
    QCOMPARE(editor.fieldTexts(), (QStringList{"9", "8", "7", "6"}));

    // Clicking the element again shows its rectangle, not what was typed.
    editor.click(btn_pan);
    QCOMPARE(editor.fieldTexts(), (QStringList{"48", "35", "48", "0"}));
}

void SelectionTest::applyReadsTheFields_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<TElementRect>("applied");
    QTest::addColumn<bool>("byEnter");

    // Each set of texts is applied twice, once by the Enter key and once by the button, since both
    // ways must read the fields alike.
    for (const bool byEnter : {true, false}) {
        const char* how = byEnter ? "Enter" : "Setze Werte";
        QTest::addRow("plain, %s", how)
            << QStringList{"60", "22", "3", "298"} << TElementRect{60, 22, 3, 298} << byEnter;
        QTest::addRow("signs and zeros, %s", how)
            << QStringList{"+5", "007", "-12", "-0"} << TElementRect{5, 7, -12, 0} << byEnter;
        // Texts that give no usable number count as 0. 2147483648 is one more than an int holds.
        // -2147483648 would fit an int but is refused too, which makes -2147483647 the lowest
        // value, as the "limits" row shows.
        QTest::addRow("unreadable, %s", how) << QStringList{"4-5", "-", "2147483648", "-2147483648"}
                                             << TElementRect{0, 0, 0, 0} << byEnter;
        QTest::addRow("limits, %s", how)
            << QStringList{"2147483647", "2147483647", "2147483647", "-2147483647"}
            << TElementRect{2147483647, 2147483647, 2147483647, -2147483647} << byEnter;
        QTest::addRow("empty, %s", how)
            << QStringList{"", "35", "", "0"} << TElementRect{0, 35, 0, 0} << byEnter;
    }
}

void SelectionTest::applyReadsTheFields()
{
    QFETCH(QStringList, typed);
    QFETCH(TElementRect, applied);
    QFETCH(bool, byEnter);

    Editor editor;
    QVERIFY(editor.active);
    editor.click(btn_route);
    editor.typeFields(typed);
    // Enter is pressed in the last field only, yet all four values must be applied.
    if (byEnter)
        QTest::keyClick(editor.form.posy, Qt::Key_Return);
    else
        editor.clickSetzeWerte();

    QCOMPARE(editor.rect(btn_route), applied);
    // Applying must not rewrite the fields: "007" moves the element as 7 but stays "007" on the
    // screen.
    QCOMPARE(editor.fieldTexts(), typed);
    QCOMPARE(active_element, "route");
    QCOMPARE(editor.form.lbl_element->text(), "route");
}

void SelectionTest::applyMovesBothControlsOfAPair()
{
    Editor editor;
    QVERIFY(editor.active);
    editor.click(btn_distance1);
    // Only the left edge is typed. The other three values are those the click filled in, so the
    // pair is expected at 57, 38, 10, 248.
    Editor::type(editor.form.posx, "10");
    QTest::keyClick(editor.form.posx, Qt::Key_Enter);
    const TElementRect moved{57, 38, 10, 248};
    QCOMPARE(editor.rect(btn_distance), moved);
    QCOMPARE(editor.rect(btn_distance1), moved);

    editor.click(btn_auto);
    editor.typeFields({"30", "31", "0", "0"});
    editor.clickSetzeWerte();
    QCOMPARE(editor.rect(btn_auto), (TElementRect{30, 31, 0, 0}));
}

void SelectionTest::applyWithoutSelectionDoesNothing()
{
    Editor editor;
    QVERIFY(editor.active);
    editor.typeFields({"1", "2", "3", "4"});
    QTest::keyClick(editor.form.hoehe, Qt::Key_Return);
    editor.clickSetzeWerte();
    // With no selection, neither Enter nor the button may move anything, so each control must
    // still be at its design rectangle.
    for (const PreviewControl control : tarvilo::AllPreviewControls())
        QCOMPARE(editor.rect(control), tarvilo::DesignRect(control));
    QCOMPARE(editor.form.lbl_element->text(), "- - - - - - - - - - - -");
}

void SelectionTest::enterIsConsumedByTheField()
{
    Editor editor;
    QVERIFY(editor.active);
    editor.click(btn_north);
    Editor::type(editor.form.breite, "50");
    // The spy must exist before the key is pressed. If it stays empty, the field has used the
    // Return key itself and not passed it on.
    QSignalSpy refused(editor.form.breite, &TRxSpinEdit::keyRefused);
    QTest::keyClick(editor.form.breite, Qt::Key_Return);
    QCOMPARE(editor.rect(btn_north).Width, 50);
    QCOMPARE(editor.form.breite->text(), "50");
    QCOMPARE(QApplication::focusWidget(), editor.form.breite);
    QVERIFY(refused.isEmpty());
}

void SelectionTest::previewsAndSetzeWerteLeaveTheFocus()
{
    Editor editor;
    QVERIFY(editor.active);
    // Button3 has the focus after start. Clicks on a preview and on the button that applies the
    // values must not take it away, neither from Button3 nor, further down, from a field.
    QCOMPARE(QApplication::focusWidget(), editor.form.Button3);
    editor.click(btn_zoomout);
    editor.clickSetzeWerte();
    QCOMPARE(QApplication::focusWidget(), editor.form.Button3);

    editor.form.posy->setFocus();
    QWidget* field = QApplication::focusWidget();
    editor.click(btn_menu1);
    editor.clickSetzeWerte();
    QCOMPARE(QApplication::focusWidget(), field);
}

void SelectionTest::steppingChangesOnlyTheField()
{
    Editor editor;
    QVERIFY(editor.active);
    editor.click(btn_zoomin);
    TRxSpinEdit* field = editor.form.posx;
    // The style is asked where it draws the up arrow, so the clicks hit it whatever style is in
    // use.
    QStyleOptionSpinBox option;
    option.initFrom(field);
    option.subControls = QStyle::SC_SpinBoxUp;
    const QRect up =
        field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, field);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(field, Qt::LeftButton, {}, up.center());
    // Three steps lead from 192 to 195 in the field alone. The element stays at 192 until Return
    // applies the value.
    QCOMPARE(field->text(), "195");
    QCOMPARE(editor.rect(btn_zoomin), (TElementRect{48, 35, 192, 34}));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(editor.rect(btn_zoomin), (TElementRect{48, 35, 195, 34}));
}

void SelectionTest::elementWithoutAreaCanComeBack()
{
    Editor editor;
    QVERIFY(editor.active);
    editor.click(btn_route);
    Editor::type(editor.form.breite, "0");
    editor.clickSetzeWerte();
    // A widget without area can no longer be clicked, so the element can be brought back only
    // because it is still selected.
    QVERIFY(editor.form.previews().widget(btn_route)->size().isEmpty());

    Editor::type(editor.form.breite, "48");
    editor.clickSetzeWerte();
    QCOMPARE(editor.form.previews().widget(btn_route)->size(), QSize(48, 35));

    // Moved off the screen, it can still be reset while it is selected.
    editor.typeFields({"48", "35", "-2147483647", "2147483647"});
    editor.clickSetzeWerte();
    // The extreme position is stored as typed and not clipped to the screen. Button2 below then
    // restores the selected element's default rectangle.
    QCOMPARE(editor.rect(btn_route), (TElementRect{48, 35, -2147483647, 2147483647}));
    QTest::mouseClick(editor.form.Button2, Qt::LeftButton);
    QCOMPARE(editor.rect(btn_route), (TElementRect{48, 35, 0, 0}));
}

void SelectionTest::resetElement_data()
{
    QTest::addColumn<PreviewControl>("control");
    QTest::addColumn<TElementRect>("expected");

    QTest::newRow("zoomin") << btn_zoomin << TElementRect{48, 35, 192, 34};
    QTest::newRow("to, from the schematic screen") << btn_to1 << TElementRect{183, 20, 57, 248};
    QTest::newRow("auto") << btn_auto << TElementRect{48, 35, 192, 213};
}

void SelectionTest::resetElement()
{
    QFETCH(PreviewControl, control);
    QFETCH(TElementRect, expected);

    Editor editor;
    QVERIFY(editor.active);
    editor.click(control);
    editor.typeFields({"10", "10", "5", "5"});
    editor.clickSetzeWerte();
    // The element is looked up from the control, so that both controls of a pair are checked. The
    // result is used without a null check, so each data row must name a control that belongs to an
    // element.
    const tarvilo::TSkinElement* element = tarvilo::FindByControl(control);
    for (const PreviewControl each : tarvilo::ElementControls(*element))
        QCOMPARE(editor.rect(each), (TElementRect{10, 10, 5, 5}));

    QTest::mouseClick(editor.form.Button2, Qt::LeftButton);
    for (const PreviewControl each : tarvilo::ElementControls(*element))
        QCOMPARE(editor.rect(each), expected);
    QCOMPARE(editor.fieldTexts(), texts(expected));
    QCOMPARE(editor.form.lbl_element->text(), QLatin1StringView(element->Section));
}

void SelectionTest::resetElementBeforeSelection()
{
    Editor editor;
    QVERIFY(editor.active);
    // The control is moved directly, without a click, so there is still no selection when Button2
    // is pressed. The button must then leave both the control and the fields alone.
    editor.form.previews().setRect(btn_pan, {1, 1, 1, 1});
    editor.typeFields({"7", "7", "7", "7"});
    QTest::mouseClick(editor.form.Button2, Qt::LeftButton);
    QCOMPARE(editor.rect(btn_pan), (TElementRect{1, 1, 1, 1}));
    QCOMPARE(editor.fieldTexts(), (QStringList{"7", "7", "7", "7"}));
}

void SelectionTest::resetAllKeepsSelectionAndFields()
{
    Editor editor;
    QVERIFY(editor.active);
    editor.click(btn_menu1);
    editor.typeFields({"60", "22", "3", "298"});
    editor.clickSetzeWerte();
    // menu was changed through the fields. All other elements are moved here without touching the
    // selection, so that Button3 has something to put back for each of them.
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        if (element.Section != "menu")
            tarvilo::ApplyRect(editor.form.previews(), element, {0, 0, 0, 0});
    }

    QTest::mouseClick(editor.form.Button3, Qt::LeftButton);

    for (const PreviewControl control : tarvilo::AllPreviewControls())
        QCOMPARE(editor.rect(control), tarvilo::DesignRect(control));
    // menu is back at its default rectangle, but the fields still show the values typed before the
    // reset.
    QCOMPARE(editor.fieldTexts(), (QStringList{"60", "22", "3", "298"}));
    QCOMPARE(active_element, "menu");
    QCOMPARE(editor.form.lbl_element->text(), "menu");
}

QTEST_MAIN(SelectionTest)
#include "SelectionTest.moc"
