// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/form/BevelPanel.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/EditorStatusBar.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ViewMenu.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"
#include "widgets/StatusField.h"

#include <QAccessible>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using enum tarvilo::PreviewControl;

// Drives the main form through menu actions, button handlers, direct changes and hand-made mouse
// events, then reads what its status bar says about the pointer, the active element, findings and
// the last load. The `_data` slots supply rows to the slot of the same name, and each test builds
// its own form, so no form state passes between them. Tests that depend on visibility, window size
// or accessible parts use a shown window; the others read the bar's texts from a form that is
// never shown. The rectangle type is declared here because `longTexts` carries it in a data
// column.
Q_DECLARE_METATYPE(tarvilo::TElementRect)

class StatusBarTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the other tests, so the application is set up before the
    // first form is built.
    void initTestCase() { SetUpApplication(*qApp); }
    void offAtStart();
    void pointer_data();
    void pointer();
    void activeElementAndFindings();
    void loadNotice_data();
    void loadNotice();
    void loadNoticeOfTheMenuStays();
    void accessibleNames_data();
    void accessibleNames();
    void longTexts_data();
    void longTexts();
};

namespace {

// Sends a pointer move to the middle of the screen pixel on the panel, to the control there if
// there is one, as the mouse would at 100 %.
void movePointer(TForm1& form, QWidget* panel, QPoint pixel)
{
    // `childAt` gives null where the panel has no child. A child that is no preview control falls
    // back to the panel as well, so the event goes to one of these two kinds of receiver.
    QWidget* under = panel->childAt(pixel);
    QWidget* target = under && form.previews().controlOf(under) ? under : panel;
    // The local position has to be in the receiver's own coordinates: with a control at 192, 34,
    // panel pixel 200, 40 becomes 8, 6. The global position is the same for either receiver.
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(panel, pixel), panel->mapToGlobal(pixel),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

// A layout file of those sections, each with x=1, in a folder that lives as long as the test.
QString layoutWithSections(const QTemporaryDir& dir, const QList<QByteArray>& sections)
{
    // The name is fixed, so a second call with the same folder overwrites the first file.
    const QString fileName = dir.filePath(QStringLiteral("skin.ini"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const QByteArray& section : sections)
        file.write("[" + section + "]\nx=1\n");
    // The file is closed when `file` goes out of scope here, so its contents are written out
    // before the caller opens it.
    return fileName;
}

// The names that assistive technology gets from the status bar's parts.
QStringList accessibleNamesOfParts(QWidget& bar)
{
    QStringList names;
    // The interface can be null. The loop condition then ends at once and the list stays empty, so
    // the caller's check fails with a message instead of crashing.
    QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(&bar);
    for (int i = 0; barInterface && i < barInterface->childCount(); ++i) {
        if (QAccessibleInterface* part = barInterface->child(i))
            names << part->text(QAccessible::Name);
    }
    return names;
}

} // namespace

void StatusBarTest::offAtStart()
{
    ShownWindow window;
    QVERIFY(window.active);
    // Both sizes are taken while the bar is still hidden, as the reference for the checks below.
    const QSize designed = window.form.size();
    const QSize page = window.form.Panel1->size();
    QVERIFY(!window.form.editorStatusBar().isVisible());
    QVERIFY(!window.form.viewMenu().showStatusBar->isChecked());

    window.form.viewMenu().showStatusBar->trigger();
    QVERIFY(window.form.editorStatusBar().isVisible());
    // The window has to grow by exactly the height of the bar, so that the page keeps its size.
    // The comparisons retry because a layout may settle only in a later round of the event loop.
    QTRY_COMPARE(window.form.size(),
                 designed + QSize(0, window.form.editorStatusBar().sizeHint().height()));
    QTRY_COMPARE(window.form.Panel1->size(), page);

    window.form.viewMenu().showStatusBar->trigger();
    QTRY_COMPARE(window.form.size(), designed);
}

// Pixels are counted at 100 % and the test scales them. The control row uses 200, 40, which lies
// within 48 × 35 at 192, 34, that is x 192 to 239 and y 34 to 68.
void StatusBarTest::pointer_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("map at 100 %") << 1 << "Panel2" << QPoint(100, 150);
    QTest::newRow("schematic at 100 %") << 1 << "Panel3" << QPoint(0, 319);
    QTest::newRow("map at 300 %, on a control") << 3 << "Panel2" << QPoint(200, 40);
    QTest::newRow("schematic at 300 %") << 3 << "Panel3" << QPoint(239, 5);
}

void StatusBarTest::pointer()
{
    QFETCH(int, zoom);
    QFETCH(QString, screen);
    QFETCH(QPoint, pixel);
    TForm1 form;
    form.zoom().setFactor(zoom);
    form.viewMenu().showStatusBar->trigger();
    // The rows name the panel by its object name, since no form exists yet when they are built.
    QWidget* panel = form.findChild<QWidget*>(screen);
    // The middle of the screen pixel, in the widget that the pointer is over.
    const QPoint inPanel = pixel * zoom + QPoint(zoom / 2, zoom / 2);
    QWidget* under = panel->childAt(inPanel);
    QWidget* target = under && form.previews().controlOf(under) ? under : panel;
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(panel, inPanel),
                     panel->mapToGlobal(inPanel), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);

    // The bar has to convert back to screen pixels: 200, 40 at 300 % was sent as 601, 121 and must
    // still read "x 200, y 40".
    QCOMPARE(form.editorStatusBar().pointerText(),
             QStringLiteral("x %1, y %2").arg(pixel.x()).arg(pixel.y()));

    // The leave event goes to the panel even in the row where a control got the move, and it has
    // to empty the text.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    QCOMPARE(form.editorStatusBar().pointerText(), QString());
}

void StatusBarTest::activeElementAndFindings()
{
    TForm1 form;
    EditorStatusBar& bar = form.editorStatusBar();
    QCOMPARE(bar.activeText(), QString());
    form.btn_routeClick(btn_zoomin);
    QCOMPARE(bar.activeText(), "zoomin: 48 × 35 an 192, 34");
    QCOMPARE(bar.findingText(), QString());

    // The rectangle is given as width, height, left, top. Only the width changes here, from 48 to
    // 0, and the bar has to follow although no command of the form was run.
    form.previews().setRect(btn_zoomin, {0, 35, 192, 34});
    QCOMPARE(bar.activeText(), "zoomin: 0 × 35 an 192, 34");
    QVERIFY2(bar.findingText().startsWith("zoomin: "), qPrintable(bar.findingText()));

    // Toggling adds "pan" to the selection and makes it the active element, while "zoomin" stays
    // selected; hence the count of 2.
    form.selection().toggle(*tarvilo::FindBySection("pan"));
    QCOMPARE(bar.activeText(), "pan: 48 × 35 an 48, 0 (2 Elemente ausgewählt)");
}

void StatusBarTest::loadNotice_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("notice");

    // One layout key is enough for a section to count, and "Route" counts despite its capital
    // letter. The unknown section "other" does not, which leaves 3.
    QTest::newRow("three sections")
        << QByteArray("[zoomin]\nx=1\n[pan]\ncx=3\n[Route]\ny=2\n[other]\nx=1\n")
        << "3 von 19 Abschnitten gelesen; die übrigen Elemente stehen auf 0";
    QTest::newRow("a section without layout keys counts not")
        << QByteArray("[zoomin]\ncolor=red\n")
        << "0 von 19 Abschnitten gelesen; die übrigen Elemente stehen auf 0";
    // Built from the program's own element list, so it names every section. A complete file leaves
    // nothing to report, hence the empty notice.
    QByteArray whole;
    for (const tarvilo::TSkinElement* element : tarvilo::FileOrder())
        whole += "[" + QByteArray(element->Section.data(), qsizetype(element->Section.size())) +
                 "]\nx=1\n";
    QTest::newRow("all") << whole << QString();
}

void StatusBarTest::loadNotice()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("skin.ini"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
    // Closing flushes the contents to disk before the form reads the file.
    file.close();
    TForm1 form;

    form.openLayoutFile(fileName);
    QCOMPARE(form.editorStatusBar().noticeText(), notice);

    // It stays until the next command.
    form.btn_routeClick(btn_zoomin);
    QCOMPARE(form.editorStatusBar().noticeText(), QString());
}

// "Öffnen" in the menu loads the file as one step of the history, and the notice of what it read
// stays until the next change, which undoing the load is.
void StatusBarTest::loadNoticeOfTheMenuStays()
{
    QTemporaryDir dir;
    const QString fileName = layoutWithSections(dir, {"zoomin", "pan", "menu"});
    ShownWindow window;
    QVERIFY(window.active);
    TForm1& form = window.form;
    form.viewMenu().showStatusBar->trigger();
    // The answer is prepared before the action is triggered, because a modal dialog holds up the
    // trigger until it is closed.
    ModalAnswer<QFileDialog> chosen([&](QFileDialog& dialog) { typeFileName(dialog, fileName); });
    form.Laden1->trigger();
    QVERIFY(chosen.given());
    // The key `x` in the file sets the width, so 1 in place of 48 shows that the file was really
    // read.
    QCOMPARE(form.previews().rect(btn_pan).Width, 1);

    const QString notice = QStringLiteral("3 von 19 Abschnitten gelesen; die übrigen Elemente "
                                          "stehen auf 0");
    // A fixed wait, not a retrying comparison: a retry would pass at the first match and miss a
    // notice that is cleared shortly afterwards.
    QTest::qWait(300);
    QCOMPARE(form.editorStatusBar().noticeText(), notice);
    const QStringList names = accessibleNamesOfParts(form.editorStatusBar());
    QVERIFY2(names.contains(QStringLiteral("Meldung: ") + notice), qPrintable(names.join(u'|')));
    // The fields are searched by their full value, and the one found must be visible, since the
    // notice text alone does not show that it is on screen.
    const StatusField* shown = nullptr;
    for (const StatusField* part : form.editorStatusBar().findChildren<StatusField*>())
        shown = part->value() == notice ? part : shown;
    QVERIFY(shown && shown->isVisible());

    form.undoAction->trigger();
    QCOMPARE(form.previews().rect(btn_pan).Width, 48);
    QCOMPARE(form.editorStatusBar().noticeText(), QString());
}

// Names the action for a data row to run, since the rows are built before there is a form to act
// on.
enum class StatusChange { None, Pointer, Select, Shrink, Load };

// A part's name is its label, a colon and its value. Without a value the label stands alone, as in
// "Zeiger".
void StatusBarTest::accessibleNames_data()
{
    QTest::addColumn<StatusChange>("change");
    QTest::addColumn<QString>("name");

    QTest::newRow("pointer") << StatusChange::Pointer << "Zeiger: x 100, y 150";
    QTest::newRow("pointer nowhere yet") << StatusChange::None << "Zeiger";
    QTest::newRow("active element")
        << StatusChange::Select << "Aktives Element: zoomin: 48 × 35 an 192, 34";
    QTest::newRow("findings")
        << StatusChange::Shrink
        << "Hinweise: zoomin: [zoomin] hat 0 × 35 Pixel und ist nicht zu sehen.";
    QTest::newRow("load notice")
        << StatusChange::Load
        << "Meldung: 1 von 19 Abschnitten gelesen; die übrigen Elemente stehen auf 0";
}

void StatusBarTest::accessibleNames()
{
    QFETCH(StatusChange, change);
    QFETCH(QString, name);
    QTemporaryDir dir;
    ShownWindow window;
    TForm1& form = window.form;
    form.viewMenu().showStatusBar->trigger();
    switch (change) {
    case StatusChange::None:
        break;
    case StatusChange::Pointer:
        movePointer(form, form.Panel2, QPoint(100, 150));
        break;
    case StatusChange::Select:
        form.btn_routeClick(btn_zoomin);
        break;
    case StatusChange::Shrink:
        form.btn_routeClick(btn_zoomin);
        // Height, left and top stay as they were; the width of 0 alone brings up the finding.
        form.previews().setRect(btn_zoomin, {0, 35, 192, 34});
        break;
    case StatusChange::Load:
        form.openLayoutFile(layoutWithSections(dir, {"pan"}));
        break;
    }

    const QStringList names = accessibleNamesOfParts(form.editorStatusBar());
    QVERIFY2(names.contains(name), qPrintable(names.join(u'|')));
}

// In the second row the right and bottom edges are at 2147483647 - 2147483640 = 7, so the pointer
// at 3, 3 is still inside. In the first row they are at 50 + 100 = 150, beyond 120, 120.
void StatusBarTest::longTexts_data()
{
    QTest::addColumn<tarvilo::TElementRect>("rect");
    QTest::addColumn<QPoint>("pointer");

    // Every stored element on one spot: the one under the pointer overlaps all the others.
    QTest::newRow("an element that overlaps all")
        << tarvilo::TElementRect{50, 50, 100, 100} << QPoint(120, 120);
    // Far beyond the screen's top left corner, and overlapping all the others there.
    QTest::newRow("the longest numbers")
        << tarvilo::TElementRect{2147483647, 2147483647, -2147483640, -2147483640} << QPoint(3, 3);
}

void StatusBarTest::longTexts()
{
    QFETCH(tarvilo::TElementRect, rect);
    QFETCH(QPoint, pointer);
    ShownWindow window;
    TForm1& form = window.form;
    form.viewMenu().showStatusBar->trigger();
    QTest::qWait(50);
    // Measured with the bar shown but its texts still short, so that the comparison below proves
    // that long texts do not widen the window.
    const int width = form.width();
    for (const tarvilo::TSkinElement* element : tarvilo::FileOrder())
        tarvilo::ApplyRect(form.previews(), *element, rect);
    form.selection().select(tarvilo::FileOrder(), tarvilo::FindBySection("route"), false);
    movePointer(form, form.Panel2, pointer);
    QTest::qWait(50);

    QCOMPARE(form.width(), width);
    const EditorStatusBar& bar = form.editorStatusBar();
    const QString finding = bar.findingText();
    // Makes sure that the row really produces a long text; with a short one the width check would
    // prove little.
    QVERIFY2(finding.size() > 200, qPrintable(finding));
    // The findings follow each other as sentences.
    QVERIFY2(!finding.contains(u';') && finding.contains(QStringLiteral(". [")),
             qPrintable(finding));
    for (const QString& whole : {finding, bar.activeText()}) {
        const StatusField* field = nullptr;
        for (const StatusField* part : bar.findChildren<StatusField*>())
            field = part->value() == whole ? part : field;
        QVERIFY2(field, qPrintable(whole));
        // A text that fits is shown whole and needs neither an ellipsis nor the tooltip check.
        if (field->text() == whole)
            continue;
        QVERIFY2(field->text().endsWith(u'…'), qPrintable(field->text()));
        // Without its last character, the ellipsis, the shown text must be the unchanged beginning
        // of the full one. The tooltip then has to hold the whole text.
        QVERIFY(whole.startsWith(field->text().chopped(1)));
        QCOMPARE(field->toolTip(), whole);
    }
}

// Supplies `main` with the application object that `initTestCase` reaches through `qApp`. The
// include after it is needed because a class with `Q_OBJECT` is defined in this source file.
QTEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
