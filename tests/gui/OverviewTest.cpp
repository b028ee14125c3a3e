// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/PreviewContextMenu.h"
#include "gui/editing/SelectionCommands.h"
#include "gui/form/BevelPanel.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "gui/overview/ComparisonCommands.h"
#include "gui/overview/ComparisonOverlay.h"
#include "gui/overview/DeviceMenu.h"
#include "gui/overview/ElementTable.h"
#include "gui/overview/ElementTableModel.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/overview/LayoutOverview.h"
#include "gui/preview/LayoutWarnings.h"
#include "gui/preview/ViewMenu.h"
#include "gui/selection/ElementSelection.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"
#include "widgets/StatusField.h"
#include "widgets/TRxSpinEdit.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

Q_DECLARE_METATYPE(TElementRect)

namespace {

// The section must be in the catalogue, because the result of the lookup is dereferenced
// unchecked. The return is a reference to the catalogue's own entry, so tests can compare
// addresses, as in form.selection().active() == &element("zoomin").
const tarvilo::TSkinElement& element(const char* section)
{
    return *tarvilo::FindBySection(section);
}

// QVERIFY and QCOMPARE leave only the function they stand in. A failure here marks the test as
// failed, but the calling test runs on with the file missing or incomplete. Truncate lets a test
// that runs once per data row write the same file name again.
void write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The default layout with the elements' rectangles changed, as a layout file.
QByteArray layoutText(std::initializer_list<std::pair<const char*, TElementRect>> changed)
{
    QByteArray text;
    // Sections come out in file order, whatever the order of the changed list. A name in the list
    // that matches no section is passed over silently, so a misspelt one yields the default
    // layout.
    for (const tarvilo::TSkinElement* stored : tarvilo::FileOrder()) {
        TElementRect rect = stored->DefaultRect;
        for (const auto& [section, changedRect] : changed) {
            if (stored->Section == section)
                rect = changedRect;
        }
        // The keys x and y carry the size, cx and cy the position. With {"zoomin", {50, 40, 100,
        // 60}} the section reads x=50, y=40, cx=100, cy=60: 50 wide, 40 high, at 100, 60.
        text += QByteArray("[") +
                QByteArray(stored->Section.data(), qsizetype(stored->Section.size())) +
                "]\nx=" + QByteArray::number(rect.Width) +
                "\ny=" + QByteArray::number(rect.Height) + "\ncx=" + QByteArray::number(rect.Left) +
                "\ncy=" + QByteArray::number(rect.Top) + "\n";
    }
    return text;
}

// A shown window with its element table shown.
struct TableWindow : ShownWindow
{
    // The base class has built and shown the window by the time this body runs, so the action
    // works on a complete form. Triggering it goes the user's way, which also builds the table.
    TableWindow() { form.overview().showTableAction()->trigger(); }

    ElementTable& table() { return form.overview().table(); }
    QTableView* view() { return table().view(); }
    // The model as the view has it, with its sorting. Its row numbers are positions on the screen
    // and change when a header is clicked, whereas table().model() is the model that knows the
    // columns for millimetres and findings.
    QAbstractItemModel* shown() { return view()->model(); }

    // The text of the cell in the row as the table shows it now.
    QString cell(int row, int column) { return shown()->index(row, column).data().toString(); }

    // The row that shows the element now.
    int rowOf(const char* section)
    {
        // Searches the displayed text instead of computing the row, so the answer holds after
        // sorting too. It is good only until the next sorting; look the row up again afterwards.
        for (int row = 0; row < shown()->rowCount(); ++row) {
            if (cell(row, ElementTableModel::ElementColumn) == QLatin1StringView(section))
                return row;
        }
        return -1;
    }

    // The elements of the selected rows, in the order the table shows them.
    QStringList selectedRows()
    {
        // selectedRows() returns the first column's index for each wholly selected row, in no
        // promised order. Sorting by row makes the list comparable, and the first column's text is
        // the element's name.
        QModelIndexList rows = view()->selectionModel()->selectedRows();
        std::ranges::sort(rows, {}, &QModelIndex::row);
        QStringList names;
        for (const QModelIndex& row : rows)
            names << row.data().toString();
        return names;
    }

    // Clicks the middle of the row's first cell. visualRect() answers in the viewport's
    // coordinates, so the click has to go to the viewport and not to the view. The row must be
    // scrolled into view, or the point lies outside.
    void clickRow(const char* section, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = view()->visualRect(shown()->index(rowOf(section), 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Tests read the number of undo steps and their texts here; an action that is refused or
    // changes nothing must leave the count as it was.
    const QUndoStack& steps() { return form.history().stack(); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with the suffix
// _data supplies the rows for its namesake. Each test builds a window of its own; only the
// temporary directory is shared, so the tests keep to different file names in it.
class OverviewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, and so before any window is built. The application object
    // already exists then, made by QTEST_MAIN.
    void initTestCase() { SetUpApplication(*qApp); }
    void tableOpensBesideTheScreens();
    void rowsFollowLoadEditUndoAndSort();
    void selectionIsOneWithThePreviews();
    void copiesTheSelectedRows();
    void paste_data();
    void paste();
    void pasteWorksOutTheFindingsOncePerStep();
    void cellEditorTakesExactlyWhatWasTyped_data();
    void cellEditorTakesExactlyWhatWasTyped();
    void comparison();
    void comparisonOfTheSameFileAndOfNone();
    void stepsThroughTheDifferences();
    void tableShowsWhatCameBefore_data();
    void tableShowsWhatCameBefore();
    void device_data();
    void device();
    void readAsATable();
    void widensToShowItsColumns();

private:
    // Created with the test object and deleted with its contents when that is destroyed.
    QTemporaryDir m_dir;
};

// Opening the table must widen the window to the right and leave the page and both screens where
// they were; closing it must give back the exact size from before.
void OverviewTest::tableOpensBesideTheScreens()
{
    ShownWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    QAction* showTable = form.overview().showTableAction();
    QVERIFY(!showTable->isChecked());
    // A window that never shows the table does not build it.
    QVERIFY(form.findChildren<QAbstractItemView*>().isEmpty());
    // Sizes and positions are noted before the first trigger, as the reference for both opening
    // and closing. The panels are mapped to the window, so that a shift of any parent between them
    // and the window would show as well.
    const QSize before = form.size();
    const QRect page = form.Panel1->geometry();
    const QPoint left = form.Panel3->mapTo(&form, QPoint());
    const QPoint right = form.Panel2->mapTo(&form, QPoint());

    showTable->trigger();
    ElementTable& table = form.overview().table();
    // The retrying macros run the event loop while they wait, because the new geometry need not be
    // in place when trigger() returns.
    QTRY_VERIFY(table.isVisible());
    QTRY_COMPARE(form.Panel1->geometry(), page);
    QCOMPARE(form.height(), before.height());
    // At least, not exactly: the separator between page and table takes some width of its own.
    QVERIFY(form.width() >= before.width() + table.width());
    QCOMPARE(form.Panel3->mapTo(&form, QPoint()), left);
    QCOMPARE(form.Panel2->mapTo(&form, QPoint()), right);
    QVERIFY(table.geometry().left() >= page.right());
    QCOMPARE(table.view()->model()->rowCount(), int(tarvilo::SkinElementCount));

    showTable->trigger();
    QTRY_VERIFY(table.isHidden());
    QTRY_COMPARE(form.size(), before);
    QCOMPARE(form.Panel1->geometry(), page);
}

void OverviewTest::rowsFollowLoadEditUndoAndSort()
{
    const QString file = m_dir.filePath(QStringLiteral("rows.ini"));
    write(file, layoutText({{"zoomin", {50, 40, 100, 60}}}));
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    const int zoomin = window.rowOf("zoomin");
    QCOMPARE(zoomin, 5); // catalogue order
    const QStringList columns{"Element", "Bildschirme", "Breite", "Höhe", "X", "Y", "Hinweise"};
    for (int column = 0; column < columns.size(); ++column)
        QCOMPARE(window.shown()->headerData(column, Qt::Horizontal).toString(), columns[column]);
    // The screens in a word, whole in the tooltip.
    QCOMPARE(window.cell(zoomin, 1), QStringLiteral("Karte"));
    QCOMPARE(window.cell(window.rowOf("schematic"), 1), QStringLiteral("Schema"));
    QCOMPARE(window.cell(window.rowOf("menu"), 1), QStringLiteral("beide"));
    QCOMPARE(window.shown()->index(window.rowOf("menu"), 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Kartenansicht und Schemaansicht"));
    QCOMPARE(window.cell(zoomin, 2), QStringLiteral("48"));

    // Loading refreshes the open table but puts nothing on the undo stack: after the edit below
    // the count is 1, not 2.
    form.openLayoutFile(file);
    QCOMPARE(window.cell(zoomin, 2), QStringLiteral("50"));
    QCOMPARE(window.cell(zoomin, 5), QStringLiteral("60"));

    // Typing into the X cell and Enter, with zoomin active: one step, and the fields follow.
    window.clickRow("zoomin");
    QCOMPARE(form.selection().active(), &element("zoomin"));
    const QModelIndex x = window.shown()->index(zoomin, ElementTableModel::XColumn);
    window.view()->setCurrentIndex(x);
    window.view()->setFocus();
    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClick(window.view(), Qt::Key_7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its value over once the key's event has ended.
    QTRY_COMPARE(form.previews().rect(btn_zoomin), (TElementRect{50, 40, 77, 60}));
    QCOMPARE(window.cell(zoomin, 4), QStringLiteral("77"));
    QVERIFY(window.view()->hasFocus());
    QCOMPARE(window.steps().count(), 1);
    QCOMPARE(window.steps().text(0), QStringLiteral("Werte für „zoomin“ setzen"));
    QCOMPARE(form.posx->value(), 77);

    // Undo leads back to the loaded value, 100, and not to the default layout's 192.
    form.undoAction->trigger();
    QCOMPARE(form.previews().rect(btn_zoomin), (TElementRect{50, 40, 100, 60}));
    QCOMPARE(window.cell(zoomin, 4), QStringLiteral("100"));
    QCOMPARE(form.posx->value(), 100);

    // By width, numerically: zoomwin (24) first, the two bars (240) last; again: the other way.
    QHeaderView* header = window.view()->horizontalHeader();
    // sectionViewportPosition() takes horizontal scrolling into account, and the header's viewport
    // receives the click. Five pixels in from the section's left border is inside the column to be
    // sorted.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(ElementTableModel::WidthColumn) + 5,
                             header->height() / 2));
    QCOMPARE(window.cell(0, 0), QStringLiteral("zoomwin"));
    QCOMPARE(window.cell(19, 2), QStringLiteral("240"));
    // Comparing as numbers matters: sorted as text, "240" would come before "48".
    for (int row = 1; row < 20; ++row)
        QVERIFY(window.cell(row - 1, 2).toInt() <= window.cell(row, 2).toInt());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(ElementTableModel::WidthColumn) + 5,
                             header->height() / 2));
    QCOMPARE(window.cell(19, 0), QStringLiteral("zoomwin"));
    // The sorted rows edit the element they show.
    QCOMPARE(window.rowOf("zoomwin"), 19);
    form.hoehe->setValue(7); // typed, not applied
    // Row 19 is a row of the sorted view, so the write has to be mapped back to zoomwin. Only the
    // height changes; the width of 24 and the position 216, 69 stay.
    QVERIFY(window.shown()->setData(window.shown()->index(19, ElementTableModel::HeightColumn), 99,
                                    Qt::EditRole));
    QCOMPARE(form.previews().rect(btn_zoomwin), (TElementRect{24, 99, 216, 69}));
    // The fields keep what was typed for the active element, zoomin.
    QCOMPARE(form.hoehe->value(), 7);
}

// Checks the one selection from both ends: first it changes on the previews and the table follows,
// then rows are clicked and the form follows, and at last it is cleared from outside. The table's
// current row stands for the active element.
void OverviewTest::selectionIsOneWithThePreviews()
{
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;

    form.btn_routeClick(btn_zoomin);
    QCOMPARE(window.selectedRows(), QStringList{"zoomin"});
    QCOMPARE(window.view()->currentIndex().row(), window.rowOf("zoomin"));
    // btn_menu1 belongs to the element menu, so the row selected is "menu". The element added last
    // becomes the active one.
    QTest::mouseClick(form.previews().widget(btn_menu1), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(3, 3));
    QCOMPARE(window.selectedRows(), (QStringList{"zoomin", "menu"}));
    QCOMPARE(window.view()->currentIndex().row(), window.rowOf("menu"));

    window.clickRow("pan");
    QCOMPARE(form.selection().elements(), std::vector{&element("pan")});
    QCOMPARE(form.lbl_element->text(), QStringLiteral("pan"));
    QCOMPARE(form.posx->value(), 48);
    window.clickRow("info", Qt::ControlModifier);
    QCOMPARE(form.selection().elements(), (std::vector{&element("pan"), &element("info")}));
    QCOMPARE(form.selection().active(), &element("info"));
    // Shift extends from the row clicked before, info, up to north. The clicked end becomes active
    // although it is the topmost row of the range.
    window.clickRow("north", Qt::ShiftModifier);
    QCOMPARE(form.selection().size(), std::size_t{14}); // rows north … info
    QCOMPARE(form.selection().active(), &element("north"));
    // Ctrl+click on a selected row that is not the active one, as on the previews: it leaves the
    // selection, the active element stays.
    window.clickRow("center", Qt::ControlModifier);
    QCOMPARE(form.selection().size(), std::size_t{13});
    QVERIFY(!form.selection().contains(element("center")));
    QCOMPARE(form.selection().active(), &element("north"));
    QCOMPARE(form.lbl_element->text(), QStringLiteral("north"));
    window.clickRow("info", Qt::ControlModifier);
    QVERIFY(!form.selection().contains(element("info")));

    form.selection().clear();
    QCOMPARE(window.selectedRows(), QStringList());
}

// Copying and pasting have to agree on one format, so the test copies, compares the text, and
// pastes the same text back.
void OverviewTest::copiesTheSelectedRows()
{
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    // The values are the ends of the range that pasting accepts, along with a negative height.
    // setRect() on the previews records no undo step, which the count of 0 at the end relies on.
    form.previews().setRect(btn_zoomin, {1, -2, 2147483647, -2147483647});
    window.clickRow("zoomin");
    window.clickRow("route", Qt::ControlModifier);
    // Emptied first, so that text left from earlier cannot pass for the result of the copy.
    QGuiApplication::clipboard()->clear();
    window.view()->setFocus();
    QTest::keyClick(window.view(), Qt::Key_C, Qt::ControlModifier);
    // The rows come in the table's order, route before zoomin, although zoomin was clicked first.
    // Screens and findings are left out, since they cannot be pasted, and each line ends with a
    // line feed, the last one too.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Element\tBreite\tHöhe\tX\tY\n"
                            "route\t48\t35\t0\t0\n"
                            "zoomin\t1\t-2\t2147483647\t-2147483647\n"));
    // Pasted back, the same values make no step.
    QTest::keyClick(window.view(), Qt::Key_V, Qt::ControlModifier);
    // Covers both halves: neither setting the rectangle directly nor pasting equal values has made
    // a step.
    QCOMPARE(window.steps().count(), 0);
    QCOMPARE(window.table().message(), QString());
}

void OverviewTest::paste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::addColumn<QString>("step");

    QTest::newRow("header and tabs")
        << "Element\tBreite\tHöhe\tX\tY\nzoomin\t50\t40\t100\t60\nmenu\t60\t21\t1\t300\n"
        << QString() << "2 Elemente einfügen";
    // Without a header the fields are read as Element, Breite, Höhe, X, Y. The order of the rows
    // is free, and so are the separator and the line ending, here semicolons with CR LF.
    QTest::newRow("semicolons in another order, no header")
        << "menu;60;21;1;300\r\nzoomin;50;40;100;60\r\n"
        << QString() << "2 Elemente einfügen";
    // The first line is good on purpose: zoomin must still keep its default values, because one
    // bad line rejects the whole text.
    QTest::newRow("unknown element")
        << "zoomin\t50\t40\t100\t60\nZoom\t1\t1\t1\t1\n"
        << "Zeile 2: „Zoom“ ist kein Element. Nichts wurde eingefügt." << QString();
    QTest::newRow("missing value")
        << "Element;Breite;Höhe;X;Y\nzoomin;50;40;100\n"
        << "Zeile 2: erwartet Element, Breite, Höhe, X und Y, gefunden 4 Felder. Nichts wurde "
           "eingefügt."
        << QString();
    QTest::newRow("not an integer")
        << "zoomin\t50\t4,5\t100\t60\n"
        << "Zeile 1: Höhe „4,5“ ist keine ganze Zahl von -2147483647 bis 2147483647. Nichts "
           "wurde eingefügt."
        << QString();
    // -2147483648 would fit into 32 bits, but the accepted range is symmetric and ends at
    // -2147483647.
    QTest::newRow("beyond 32 bits")
        << "zoomin\t50\t40\t100\t60\nmenu\t60\t21\t1\t-2147483648\n"
        << "Zeile 2: Y „-2147483648“ ist keine ganze Zahl von -2147483647 bis 2147483647. Nichts "
           "wurde eingefügt."
        << QString();
    QTest::newRow("no rows") << "Element\tBreite\tHöhe\tX\tY\n"
                             << "Zeile 1: keine Zeile mit einem Element. Nichts wurde eingefügt."
                             << QString();
    // The header decides which column is which: 100,0 and 60,0 are X and Y, 50 and 40 are width
    // and height. Quotes are removed, the element's name matches in any case, decimals are
    // accepted when they are zero, and the empty field after the last semicolon does no harm.
    QTest::newRow("spreadsheet's columns, quotes and decimals")
        << "\"Element\";\"X\";\"Y\";\"Breite\";\"Höhe\"\n\"ZoomIn\";100,0;60,0;50;40\n"
           "\"menu\";1;300;60;21;\n"
        << QString() << "2 Elemente einfügen";
    // The prefix up to the last tab has 17 characters, hence 10.000.017 in the message. The length
    // is checked for the text as a whole, so the refusal names no line.
    QTest::newRow("a cell of ten megabytes")
        << "zoomin\t50\t40\t100\t" + QString(10'000'000, u'6')
        << "Die Zwischenablage hält 10.000.017 Zeichen, mehr als eine Million. Nichts wurde "
           "eingefügt."
        << QString();
    // At 5,017 characters this passes the limit on the length and is refused for its number. The
    // message quotes the first 40 digits and an ellipsis, which keeps it readable.
    QTest::newRow("a value of 5,000 digits")
        << "zoomin\t50\t40\t100\t" + QString(5'000, u'6')
        << "Zeile 1: Y „" + QString(40, u'6') +
               "…“ ist keine ganze Zahl von -2147483647 bis 2147483647. Nichts wurde eingefügt."
        << QString();
}

// A paste gives every named element its four values in one step, which one undo takes back; a
// text with a bad line changes nothing and names the line.
void OverviewTest::paste()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, step);
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    // Makes menu the active element, so that the input fields must follow when the paste changes
    // it.
    window.clickRow("menu");
    QGuiApplication::clipboard()->setText(text);
    window.view()->setFocus();
    QTest::keyClick(window.view(), Qt::Key_V, Qt::ControlModifier);

    // Compared for both outcomes: an accepted paste must leave the message empty. The message then
    // decides which half of the test applies.
    QCOMPARE(window.table().message(), message);
    if (!message.isEmpty()) {
        QCOMPARE(window.steps().count(), 0);
        QCOMPARE(form.previews().rect(btn_zoomin), element("zoomin").DefaultRect);
        QCOMPARE(form.previews().rect(btn_menu), element("menu").DefaultRect);
        return;
    }
    QCOMPARE(form.previews().rect(btn_zoomin), (TElementRect{50, 40, 100, 60}));
    QCOMPARE(form.previews().rect(btn_menu1), (TElementRect{60, 21, 1, 300}));
    QCOMPARE(window.cell(window.rowOf("menu"), ElementTableModel::YColumn), QStringLiteral("300"));
    QCOMPARE(form.breite->value(), 60); // the active element's fields follow
    QCOMPARE(form.posy->value(), 300);
    QCOMPARE(window.steps().count(), 1);
    QCOMPARE(window.steps().text(0), step);
    // A single undo has to restore both elements, since the paste was a single step.
    form.undoAction->trigger();
    QCOMPARE(form.previews().rect(btn_zoomin), element("zoomin").DefaultRect);
    QCOMPARE(form.previews().rect(btn_menu1), element("menu").DefaultRect);
}

// Nineteen rows that all overlap change every element's findings: they are worked out for the
// step as a whole, also when it is undone and redone, not once for each element.
void OverviewTest::pasteWorksOutTheFindingsOncePerStep()
{
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    QString text;
    // Every section gets the same rectangle, 100 × 100 at 10, 10, so each one overlaps the others
    // and the findings change throughout.
    for (const tarvilo::TSkinElement* stored : tarvilo::FileOrder())
        text += QString::fromLatin1(stored->Section) + QStringLiteral("\t100\t100\t10\t10\n");
    // The spy is connected after the window is complete, so it counts only what the paste, the
    // undo and the redo cause. The expected counts 1, 2 and 3 are running totals.
    QSignalSpy worked(&form.warnings(), &LayoutWarnings::changed);

    window.table().pasteText(text);
    QCOMPARE(window.steps().count(), 1);
    QCOMPARE(worked.count(), 1);
    QVERIFY(!form.warnings().finding(0).isEmpty());
    form.undoAction->trigger();
    QCOMPARE(worked.count(), 2);
    QVERIFY(form.warnings().finding(0).isEmpty());
    form.redoAction->trigger();
    QCOMPARE(worked.count(), 3);
}

// Zero marks a refused text, so a typed width of 0 cannot be expressed as an accepted value in
// this table.
void OverviewTest::cellEditorTakesExactlyWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("width"); // the width applied; 0: refused

    QTest::newRow("number") << "77" << 77;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("highest") << "2147483647" << 2147483647;
    // Accepted because the decimal is zero; "7,5" below is refused because its decimal is not.
    QTest::newRow("as a spreadsheet writes it") << "77,0" << 77;
    QTest::newRow("beyond 32 bits") << "2147483648" << 0;
    // More than 64 bits can hold, so a conversion that wraps around or cuts off would be noticed
    // here.
    QTest::newRow("twenty digits") << "99999999999999999999" << 0;
    // Mathematically a whole number, yet refused: an exponent is no more accepted than the
    // hexadecimal prefix below.
    QTest::newRow("exponent") << "1e3" << 0;
    QTest::newRow("hexadecimal") << "0x10" << 0;
    QTest::newRow("fraction") << "7,5" << 0;
    // Return in an emptied editor counts as an entry and is refused like any other text, with an
    // empty quotation in the message.
    QTest::newRow("nothing") << "" << 0;
}

// The cell's editor gives the element the value typed, or refuses the text with the paste's words
// and changes nothing; the next edit that is taken clears the message.
void OverviewTest::cellEditorTakesExactlyWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, width);
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    window.clickRow("zoomin");
    // Looks the cell up anew on each call, since the refused cases edit twice. F2 opens the
    // editor, which then has the focus. The QVERIFY inside leaves only the lambda; if no editor
    // opens, the checks after the call fail as well.
    const auto edit = [&window](const QString& text) {
        const QModelIndex cell =
            window.shown()->index(window.rowOf("zoomin"), ElementTableModel::WidthColumn);
        window.view()->setCurrentIndex(cell);
        window.view()->setFocus();
        QTest::keyClick(window.view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Deletes the old value explicitly: typing would replace a selected text, but in the case
        // with nothing to type the old number would remain.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };

    edit(typed);

    const TElementRect before = element("zoomin").DefaultRect;
    if (width == 0) {
        // Retried because the editor hands its text over only after the key event, so the message
        // may come later than edit() returns.
        QTRY_COMPARE(
            window.table().message(),
            QStringLiteral("Breite „%1“ ist keine ganze Zahl von -2147483647 bis 2147483647. "
                           "Nichts wurde geändert.")
                .arg(typed));
        QCOMPARE(form.previews().rect(btn_zoomin), before);
        QCOMPARE(window.steps().count(), 0);
        edit(QStringLiteral("12"));
        QTRY_COMPARE(form.previews().rect(btn_zoomin).Width, 12);
        QCOMPARE(window.table().message(), QString());
        // One step after two edits: the refused one has left none behind.
        QCOMPARE(window.steps().count(), 1);
        return;
    }
    QTRY_COMPARE(form.previews().rect(btn_zoomin),
                 (TElementRect{width, before.Height, before.Left, before.Top}));
    QCOMPARE(window.steps().count(), 1);
    QCOMPARE(window.table().message(), QString());
}

// Follows one comparison through its life: starting it, what the table, tooltips and screens show,
// taking values over, undoing that, and ending it.
void OverviewTest::comparison()
{
    const QString other = m_dir.filePath(QStringLiteral("alt.ini"));
    write(other, layoutText({{"zoomin", {50, 40, 100, 60}}, {"menu", {57, 20, 0, 280}}}));
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    LayoutOverview& overview = form.overview();
    ComparisonCommands& commands = overview.comparisonCommands();
    QVERIFY(!commands.endAction()->isEnabled());
    QVERIFY(!commands.takeOverAction()->isEnabled());

    commands.compareWith(other);
    QCOMPARE(commands.statusLabel()->value(), QStringLiteral("2 Elemente anders als in „alt.ini“"));
    // The seven usual columns and four for the other file, placed before the findings. Index 6 is
    // therefore its width, 7 its height, 8 its X and 9 its Y, and the findings move to 10.
    QCOMPARE(window.shown()->columnCount(), 11);
    QCOMPARE(window.shown()->headerData(6, Qt::Horizontal).toString(),
             QStringLiteral("Breite (Vergleich)"));
    const int zoomin = window.rowOf("zoomin");
    QCOMPARE(window.cell(zoomin, 8), QStringLiteral("100"));
    // A cell counts as marked when the model gives it any background at all; the colour is not
    // tested.
    const auto marked = [&](int row, int column) {
        return window.shown()->index(row, column).data(Qt::BackgroundRole).isValid();
    };
    // Marks go by single value, not by row: zoomin's X differs and is marked on both sides,
    // whereas menu has only its Y marked of the two checked here.
    QVERIFY(marked(zoomin, ElementTableModel::XColumn));
    QVERIFY(marked(zoomin, 8));
    QVERIFY(!marked(window.rowOf("menu"), ElementTableModel::XColumn));
    QVERIFY(marked(window.rowOf("menu"), ElementTableModel::YColumn));
    QVERIFY(!marked(window.rowOf("route"), ElementTableModel::XColumn));
    QVERIFY(form.previews()
                .widget(btn_zoomin)
                ->toolTip()
                .endsWith(QStringLiteral("\nIn „alt.ini“: 50 × 40 an 100, 60")));

    // Ghosts on both screens of the differing elements each shows: menu on both, zoomin on the
    // map alone.
    const QRect menuGhost(0, 280, 57, 20);
    const QRect zoominGhost(100, 60, 50, 40);
    for (ComparisonOverlay* ghosts : form.findChildren<ComparisonOverlay*>()) {
        QVERIFY(ghosts->isVisible());
        const std::vector<QRect> drawn = ghosts->ghosts();
        // The overlay on Panel2, the map, must have both ghosts with zoomin first; the other
        // screen has menu alone.
        QCOMPARE(drawn, ghosts->screenPanel() == form.Panel2 ? (std::vector{zoominGhost, menuGhost})
                                                             : std::vector{menuGhost});
    }

    // Selects one element that differs and one that does not. Taking over must change zoomin and
    // leave route as it is, still in a single step.
    form.btn_routeClick(btn_zoomin);
    QTest::mouseClick(form.previews().widget(btn_route), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(3, 3));
    QVERIFY(commands.takeOverAction()->isEnabled());
    // Through the screens' context menu, whose last entry it is.
    QAction* entry = form.selectionCommands().contextMenu().actions().back();
    QCOMPARE(entry->text(), QStringLiteral("Aus dem Vergleich &übernehmen"));
    QVERIFY(entry->isEnabled());
    entry->trigger();
    QCOMPARE(form.previews().rect(btn_zoomin), (TElementRect{50, 40, 100, 60}));
    QCOMPARE(form.previews().rect(btn_route), element("route").DefaultRect);
    QCOMPARE(window.steps().text(0), QStringLiteral("Aus „alt.ini“ übernehmen"));
    QCOMPARE(commands.statusLabel()->value(), QStringLiteral("1 Element anders als in „alt.ini“"));
    QVERIFY(!marked(zoomin, ElementTableModel::XColumn));
    // The comparison stays live during undo: the difference that was taken over comes back and the
    // count returns from 1 to 2.
    form.undoAction->trigger();
    QCOMPARE(form.previews().rect(btn_zoomin), element("zoomin").DefaultRect);
    QCOMPARE(commands.statusLabel()->value(), QStringLiteral("2 Elemente anders als in „alt.ini“"));

    // Ending it must remove every trace: the extra columns, the status text, the ghosts and the
    // added line in the tooltip.
    commands.endAction()->trigger();
    QCOMPARE(window.shown()->columnCount(), 7);
    QVERIFY(commands.statusLabel()->isHidden());
    for (ComparisonOverlay* ghosts : form.findChildren<ComparisonOverlay*>()) {
        QVERIFY(ghosts->isHidden());
        QVERIFY(ghosts->ghosts().empty());
    }
    QVERIFY(!form.previews().widget(btn_zoomin)->toolTip().contains(QStringLiteral("alt.ini")));
    // The file compared with was only read.
    QCOMPARE(
        QFileInfo(other).size(),
        qint64(layoutText({{"zoomin", {50, 40, 100, 60}}, {"menu", {57, 20, 0, 280}}}).size()));
}

void OverviewTest::comparisonOfTheSameFileAndOfNone()
{
    const QString same = m_dir.filePath(QStringLiteral("same.ini"));
    write(same, layoutText({{"to", {1, 2, 3, 4}}}));
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    ComparisonCommands& commands = form.overview().comparisonCommands();
    // The file differs from the default layout in one element and is also the one that is open.
    // That no difference is reported shows that the comparison is with the current layout and not
    // with the defaults.
    form.openLayoutFile(same);
    commands.compareWith(same);
    QCOMPARE(commands.statusLabel()->value(), QStringLiteral("keine Unterschiede zu „same.ini“"));

    // A text without any of the sections would differ in every element.
    const QString notes = m_dir.filePath(QStringLiteral("notes.txt"));
    // Although it has a heading [Route], the file counts as containing none of the elements'
    // sections.
    write(notes, "Einkaufen: Brot\n[Route]\nfarbe=rot\n");
    const QString missing = m_dir.filePath(QStringLiteral("none.ini"));
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.ini"));
    const auto unreadable = [](const QString& file) {
        return QStringLiteral("„%1“ kann zum Vergleich nicht gelesen werden.").arg(file);
    };
    const struct
    {
        QString file;
        QString text;
        QString cause;
    } refused[] = {{missing, unreadable(missing), "Datei nicht gefunden"},
                   {m_dir.path(), unreadable(m_dir.path()), "ist ein Ordner"},
                   {fifo, unreadable(fifo), "keine gewöhnliche Datei"},
                   {QStringLiteral("/dev/zero"), unreadable(QStringLiteral("/dev/zero")),
                    "keine gewöhnliche Datei"},
                   {notes, "„notes.txt“ enthält kein Layout.",
                    "Keiner der 19 Abschnitte der Elemente steht darin; nichts wurde verglichen."}};
    // Opening a named pipe for reading blocks until someone writes, and /dev/zero has no end. Both
    // have to be recognised by their file type before anything is read, or the test would hang
    // here.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    for (const auto& c : refused) {
        QString text, cause;
        // Must be in place before compareWith(), which returns only when the message box has been
        // closed. The handler copies both texts while the box still exists and then accepts it.
        ModalAnswer<QMessageBox> error([&](QMessageBox& box) {
            text = box.text();
            cause = box.informativeText();
            box.accept();
        });
        commands.compareWith(c.file);
        // Without this check a missing message box would show only as two empty texts.
        QVERIFY(error.given());
        QCOMPARE(text, c.text);
        QCOMPARE(cause, c.cause);
        // The comparison before stays as it was.
        QCOMPARE(form.overview().comparison().fileName(), same);
        QCOMPARE(commands.statusLabel()->value(),
                 QStringLiteral("keine Unterschiede zu „same.ini“"));
    }
}

// F8 and Shift+F8 select the differing elements in file order, from the active one on and round.
void OverviewTest::stepsThroughTheDifferences()
{
    const QString other = m_dir.filePath(QStringLiteral("drei.ini"));
    write(other, layoutText({{"schematic2", {1, 1, 1, 1}},
                             {"zoomin", {50, 40, 100, 60}},
                             {"menu", {57, 20, 0, 280}}}));
    // Opened without the table, because stepping through the differences must not depend on it.
    ShownWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    ComparisonCommands& commands = form.overview().comparisonCommands();
    QVERIFY(!commands.nextDifferenceAction()->isEnabled());
    // Pressed before there is a comparison: the shortcut belongs to a disabled action and must
    // select nothing.
    QTest::keyClick(&form, Qt::Key_F8);
    QVERIFY(form.selection().isEmpty());

    commands.compareWith(other);
    QVERIFY(commands.nextDifferenceAction()->isEnabled());
    // Sends the key to the window and returns the name the form shows for the active element, so
    // each line below tests a whole step.
    const auto press = [&](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&form, Qt::Key_F8, modifiers);
        return form.lbl_element->text();
    };
    // With nothing selected the first press goes to the first difference. In file order that is
    // zoomin, then menu, then schematic2, although the list above starts with schematic2.
    QCOMPARE(press({}), QStringLiteral("zoomin"));
    // The fields show the open layout's X, not the 100 from the file compared with.
    QCOMPARE(form.posx->value(), 192);
    QCOMPARE(press({}), QStringLiteral("menu"));
    QCOMPARE(press({}), QStringLiteral("schematic2"));
    QCOMPARE(press({}), QStringLiteral("zoomin"));
    QCOMPARE(press(Qt::ShiftModifier), QStringLiteral("schematic2"));
    // Each step replaces the selection instead of adding to it.
    QCOMPARE(form.selection().size(), std::size_t{1});
    // From an element that is the same in both, to the differing ones beside it.
    form.btn_routeClick(btn_to);
    QCOMPARE(press(Qt::ShiftModifier), QStringLiteral("zoomin"));
    form.btn_routeClick(btn_to);
    QCOMPARE(press({}), QStringLiteral("menu"));

    commands.endAction()->trigger();
    QVERIFY(!commands.previousDifferenceAction()->isEnabled());
}

void OverviewTest::tableShowsWhatCameBefore_data()
{
    QTest::addColumn<bool>("tableFirst");

    QTest::newRow("table opened first") << true;
    QTest::newRow("table opened last") << false;
}

// However the user comes to open the table, it shows the comparison, the device's sizes, the
// findings and the selection as they are.
void OverviewTest::tableShowsWhatCameBefore()
{
    QFETCH(bool, tableFirst);
    const QString other = m_dir.filePath(QStringLiteral("vorher.ini"));
    write(other, layoutText({{"zoomin", {50, 40, 100, 60}}}));
    ShownWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    QAction* showTable = form.overview().showTableAction();
    if (tableFirst)
        showTable->trigger();

    // Leaves zoomin and info selected with info active, which the table's current row must reflect
    // at the end.
    form.btn_routeClick(btn_zoomin);
    form.selection().toggle(element("info"));
    form.overview().deviceMenu().entries()[2]->trigger(); // 3,5"
    // Waits for the file dialog that compareAction opens and enters the name there. It has to be
    // set up before the trigger, since the dialog holds the test up until it is answered.
    ModalAnswer<QFileDialog> chosen([&](QFileDialog& dialog) { typeFileName(dialog, other); });
    form.overview().comparisonCommands().compareAction()->trigger();
    QVERIFY(chosen.given());
    if (!tableFirst)
        showTable->trigger();

    QTRY_VERIFY(form.overview().table().isVisible());
    QTableView* view = form.overview().table().view();
    const QAbstractItemModel* shown = view->model();
    // The six of every layout, width and height in mm, the other file's four, the findings.
    QCOMPARE(shown->columnCount(), 13);
    QCOMPARE(shown->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Breite (Vergleich)"));
    // The catalogue row may be used as an index into the shown model here only because no header
    // has been clicked.
    const int zoomin = ElementTableModel::row(element("zoomin"));
    QCOMPARE(shown->index(zoomin, 10).data().toString(), QStringLiteral("100"));
    QVERIFY(shown->index(zoomin, ElementTableModel::XColumn).data(Qt::BackgroundRole).isValid());
    QVERIFY(shown->index(zoomin, 10).data(Qt::BackgroundRole).isValid());
    // The expected widths fit 400 pixels along the diagonal: 3.5 × 25.4 / 400 is 0.22225 mm a
    // pixel, so 48 pixels make 10.668 mm, shown as 10,7.
    QCOMPARE(shown->index(zoomin, 6).data().toString(), QStringLiteral("10,7"));
    const int info = ElementTableModel::row(element("info"));
    QCOMPARE(shown->index(info, 12).data().toString(),
             QStringLiteral("[info] Tippfläche 7,1 × 4,4 mm, unter 7 mm."));
    QModelIndexList selected = view->selectionModel()->selectedRows();
    std::ranges::sort(selected, {}, &QModelIndex::row);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected[0].row(), zoomin);
    QCOMPARE(selected[1].row(), info);
    QCOMPARE(view->currentIndex().row(), info);
}

void OverviewTest::device_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("millimetres"); // of zoomin in the table, none: no columns
    QTest::addColumn<QString>("toolTipLine");     // of zoomin
    QTest::addColumn<QString>("infoFinding");

    QTest::newRow("keins") << 0 << QStringList() << "Hinauszoomen"
                           << "";
    QTest::newRow("2,8") << 1 << QStringList{"8,5", "6,2"} << "Auf 2,8\"-Gerät: 8,5 × 6,2 mm"
                         << "[info] Tippfläche 5,7 × 3,6 mm, unter 7 mm.";
    QTest::newRow("3,5") << 2 << QStringList{"10,7", "7,8"} << "Auf 3,5\"-Gerät: 10,7 × 7,8 mm"
                         << "[info] Tippfläche 7,1 × 4,4 mm, unter 7 mm.";
    QTest::newRow("3,7") << 3 << QStringList{"11,3", "8,2"} << "Auf 3,7\"-Gerät: 11,3 × 8,2 mm"
                         << "[info] Tippfläche 7,5 × 4,7 mm, unter 7 mm.";
    // Even at 8,7 mm wide, info is still a finding because of its height of 5,5 mm: one side under
    // 7 mm is enough.
    QTest::newRow("4,3") << 4 << QStringList{"13,1", "9,6"} << "Auf 4,3\"-Gerät: 13,1 × 9,6 mm"
                         << "[info] Tippfläche 8,7 × 5,5 mm, unter 7 mm.";
}

// The device's diagonal shows sizes in millimetres in the table and the tooltips, and an element
// under 7 mm is a finding, outlined and named like the others.
void OverviewTest::device()
{
    QFETCH(int, entry);
    QFETCH(QStringList, millimetres);
    QFETCH(QString, toolTipLine);
    QFETCH(QString, infoFinding);
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    DeviceMenu& device = form.overview().deviceMenu();
    QCOMPARE(device.entries().size(), 5);
    QVERIFY(device.entries()[0]->isChecked());
    // Away from the entry first, so that every entry is chosen anew.
    device.entries()[entry == 1 ? 2 : 1]->trigger();
    device.entries()[entry]->trigger();
    QVERIFY(device.entries()[entry]->isChecked());

    // Width and height in millimetres have columns of their own, after X and Y.
    const int zoomin = window.rowOf("zoomin");
    QCOMPARE(window.cell(zoomin, ElementTableModel::WidthColumn), QStringLiteral("48"));
    const ElementTableModel& model = window.table().model();
    // Seven columns without a device, nine with one; the list of expected values is either empty
    // or holds width and height.
    QCOMPARE(window.shown()->columnCount(), 7 + millimetres.size());
    for (int field : {ElementTableModel::WidthColumn, ElementTableModel::HeightColumn}) {
        const int column = model.millimetreColumn(field);
        // Y is column 5, width 2 and height 3, so the columns in millimetres come to 5 + 2 - 1 = 6
        // and 5 + 3 - 1 = 7. With no device chosen the model answers -1.
        QCOMPARE(column, millimetres.isEmpty() ? -1 : ElementTableModel::YColumn + field - 1);
        if (column < 0)
            continue;
        QCOMPARE(window.cell(zoomin, column), millimetres[field - ElementTableModel::WidthColumn]);
        QCOMPARE(window.shown()->headerData(column, Qt::Horizontal).toString(),
                 field == ElementTableModel::WidthColumn ? QStringLiteral("Breite (mm)")
                                                         : QStringLiteral("Höhe (mm)"));
    }
    if (entry == 0)
        QVERIFY(!form.previews().widget(btn_zoomin)->toolTip().contains(QStringLiteral("mm")));
    else
        QVERIFY(form.previews().widget(btn_zoomin)->toolTip().endsWith(u'\n' + toolTipLine));
    // The findings are indexed by the element's catalogue row, the same number the unsorted table
    // uses.
    const int info = ElementTableModel::row(element("info"));
    QCOMPARE(form.warnings().finding(std::size_t(info)), infoFinding);
    QCOMPARE(window.cell(info, window.table().model().findingsColumn()), infoFinding);
    // The findings are shown at the start, so this trigger turns them off, and the table's cell
    // must become empty too.
    form.viewMenu().showWarnings->trigger();
    QCOMPARE(window.cell(info, window.table().model().findingsColumn()), QString());
}

// Reads the table through the interfaces a screen reader uses: its role, its size, a cell's text
// and the header that belongs to the cell.
void OverviewTest::readAsATable()
{
    TableWindow window;
    QVERIFY(window.active);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.view());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 20);
    QCOMPARE(cells->columnCount(), 7);
    QCOMPARE(cells->columnDescription(ElementTableModel::HeightColumn), QStringLiteral("Höhe"));
    // Rows count from the first element, without the header row, so row 5 is zoomin and its X is
    // 192.
    QAccessibleInterface* cell = cells->cellAt(5, ElementTableModel::XColumn);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("192"));
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.front()->text(QAccessible::Name), QStringLiteral("X"));
}

// In a maximised window the table's edge drags it wider, and every column is as wide as its
// widest text; the findings take what is left and show their whole text in the tooltip.
void OverviewTest::widensToShowItsColumns()
{
    const QString other = m_dir.filePath(QStringLiteral("breit.ini"));
    write(other, layoutText({{"zoomin", {50, 40, 100, 60}}}));
    TableWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    // Device and comparison together give the table its greatest width, 13 columns, with the
    // findings last at index 12.
    form.overview().deviceMenu().entries()[2]->trigger();
    form.overview().comparisonCommands().compareWith(other);
    form.previews().setRect(btn_info, {1, 1, 57, 301}); // a long finding
    form.showMaximized();
    // Needs a screen wider than 1700 pixels, because dragging takes 700 pixels from the page for
    // the table.
    QTRY_VERIFY(form.width() > 1700);
    ElementTable& table = window.table();
    QTRY_COMPARE(table.width(), 360);
    QHeaderView* header = window.view()->horizontalHeader();
    const int findings = table.model().findingsColumn();
    QCOMPARE(findings, 12);
    // The left border of the findings column equals the summed widths of all the columns before
    // it.
    const auto columnsWidth = [&] { return header->sectionPosition(findings); };
    QVERIFY(columnsWidth() > window.view()->viewport()->width()); // they scroll

    // The separator stands between the page and the table.
    const QPoint edge(table.x() - 2, table.y() + table.height() / 2);
    // The events go straight to the window, which handles its separators itself. The left button
    // is named in each event as the one concerned, while the last argument tells which buttons are
    // held, none at the release.
    const auto send = [&form](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, form.mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(&form, &event);
    };
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    // The window follows the separator once per pass of its event loop.
    for (int step = 1; step <= 10; ++step) {
        // Ten moves of 70 pixels to the left make 700. From 360 the table should reach about 1060,
        // and the check below allows ten pixels less.
        send(QEvent::MouseMove, edge - QPoint(step * 70, 0), Qt::LeftButton);
        QTest::qWait(10);
    }
    send(QEvent::MouseButtonRelease, edge - QPoint(700, 0), Qt::NoButton);
    QTRY_VERIFY2(table.width() >= 1050, qPrintable(QString::number(table.width())));
    QTRY_VERIFY(columnsWidth() < window.view()->viewport()->width());

    const QAbstractItemView* cells = window.view();
    for (int column = 0; column < findings; ++column)
        QVERIFY2(header->sectionSize(column) >= cells->sizeHintForColumn(column),
                 qPrintable(window.shown()->headerData(column, Qt::Horizontal).toString()));
    const QModelIndex finding = window.shown()->index(window.rowOf("info"), findings);
    QVERIFY(finding.data().toString().startsWith(QStringLiteral("[info]")));
    QCOMPARE(finding.data(Qt::ToolTipRole), finding.data());
}

// Supplies main() with a QApplication, which the widgets need, and runs the tests. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(OverviewTest)
#include "OverviewTest.moc"
