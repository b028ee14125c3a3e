// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/HistoryView.h"

#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/HistoryDock.h"
#include "gui/editing/HistoryPanel.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/ViewMenu.h"
#include "layout/SkinElements.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTest>
#include <QUndoStack>

using tarvilo::TElementRect;

namespace {

// Checks the list of undo steps beside the main window: when it appears, what it shows, and how a
// click on a row moves the layout to that state. The window starts with three recorded steps that
// differ only in the left position of one element, so that this number tells which state is
// current. The list has a row for the start before the steps, and a row number therefore equals
// the undo stack's index. Its dock is created on first showing, so tests must trigger the show
// action before they reach for the view.
const tarvilo::TSkinElement& zoomin()
{
    return *tarvilo::FindBySection("zoomin");
}

// A shown window whose history holds three steps on "zoomin": X 1, 2 and 3 in turn.
struct Editor : ShownWindow
{
    // The form belongs to the base class and is complete by the time this body runs, so steps can
    // be recorded at once.
    Editor()
    {
        for (int x = 1; x <= 3; ++x) {
            form.history().record(QStringLiteral("Schritt %1").arg(x), [this, x] {
                // Starts from the current rectangle and changes only the left, so the steps differ
                // in nothing else. After the loop the element stands at 3.
                TElementRect rect = tarvilo::CurrentRect(form.previews(), zoomin());
                rect.Left = x;
                tarvilo::ApplyRect(form.previews(), zoomin(), rect);
            });
        }
    }

    // Valid only after the show action has been triggered: until then dock() is null.
    HistoryView& view() { return form.historyPanel().dock()->view(); }

    // Reads the preview itself, not the history, so a test sees whether the layout really
    // followed.
    int zoominLeft() { return tarvilo::CurrentRect(form.previews(), zoomin()).Left; }

    void chooseRow(int row)
    {
        // Row 0 is the start and row n the state after n steps.
        const QModelIndex index = view().model()->index(row, 0);
        // The click goes to the viewport, since that is the widget in which an item view shows its
        // rows and takes the mouse.
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().visualRect(index).center());
    }
};

} // namespace

class HistoryViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void hiddenUntilChosen();
    void listsTheSteps();
    void choosingGoesThere_data();
    void choosingGoesThere();
    void greyedOutWhileHeld();
};

void HistoryViewTest::hiddenUntilChosen()
{
    Editor editor;
    TForm1& form = editor.form;
    QAction* show = form.historyPanel().showAction();
    QVERIFY(form.viewMenu().actions().contains(show));
    QCOMPARE(show->text(), u"Verl&auf");
    QVERIFY(show->shortcut().isEmpty());
    QVERIFY(!show->isChecked());
    // A window that never shows the history has no list of it.
    QVERIFY(!form.historyPanel().dock());
    QVERIFY(form.findChildren<HistoryView*>().isEmpty());

    const QSize before = form.size();
    const QSize screen = form.Panel3->size();
    // Showing must widen the window by at least the dock's width rather than squeeze the preview,
    // so height and screen size have to stay. Hiding gives back the exact former size.
    show->trigger();
    QVERIFY(form.historyPanel().dock()->isVisible());
    QVERIFY2(form.width() >= before.width() + form.historyPanel().dock()->width(),
             qPrintable(QStringLiteral("%1 wide").arg(form.width())));
    QCOMPARE(form.height(), before.height());
    QCOMPARE(form.Panel3->size(), screen);
    show->trigger();
    QVERIFY(form.historyPanel().dock()->isHidden());
    QCOMPARE(form.size(), before);
}

void HistoryViewTest::listsTheSteps()
{
    Editor editor;
    editor.form.historyPanel().showAction()->trigger();
    const QAbstractItemModel& model = *editor.view().model();
    // Three steps and the start make four rows.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(0, 0).data().toString(), HistoryView::startText());
    QCOMPARE(model.index(0, 0).data().toString(), u"Anfang");
    QCOMPARE(model.index(3, 0).data().toString(), u"Schritt 3");
    QCOMPARE(editor.view().currentIndex().row(), 3);
    QCOMPARE(editor.view().accessibleName(), u"Verlauf, Schritt 3 von 3: Schritt 3");

    // An undo by the menu moves the mark with it.
    editor.form.undoAction->trigger();
    QCOMPARE(editor.view().currentIndex().row(), 2);
    // The undone step stays in the list: the total is still 3, only the current number drops.
    QCOMPARE(editor.view().accessibleName(), u"Verlauf, Schritt 2 von 3: Schritt 2");
}

void HistoryViewTest::choosingGoesThere_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("name");

    // Taken from the element table, so the row for the start stays right if the default changes.
    const int defaultLeft = zoomin().DefaultRect.Left;
    QTest::newRow("back to the start")
        << 0 << defaultLeft << QStringLiteral("Verlauf, Schritt 0 von 3: Anfang");
    QTest::newRow("one back") << 2 << 2 << QStringLiteral("Verlauf, Schritt 2 von 3: Schritt 2");
    // A click on the current row must change nothing.
    QTest::newRow("where it is") << 3 << 3 << QStringLiteral("Verlauf, Schritt 3 von 3: Schritt 3");
}

void HistoryViewTest::choosingGoesThere()
{
    QFETCH(int, row);
    QFETCH(int, left);
    QFETCH(QString, name);

    Editor editor;
    editor.form.historyPanel().showAction()->trigger();
    editor.chooseRow(row);
    // The row clicked is the stack's index: row 2 leaves two steps applied and the left at 2.
    QCOMPARE(editor.form.history().stack().index(), row);
    QCOMPARE(editor.zoominLeft(), left);
    QCOMPARE(editor.view().accessibleName(), name);
    // Forward again, every step still there.
    editor.chooseRow(3);
    QCOMPARE(editor.zoominLeft(), 3);
    // Going back only moves the index. No step is dropped, which is why row 3 can be reached
    // again.
    QCOMPARE(editor.form.history().stack().count(), 3);
}

// While the history is held the list is disabled, and a click on the start must leave the element
// at 3. Letting go enables it again.
void HistoryViewTest::greyedOutWhileHeld()
{
    Editor editor;
    editor.form.historyPanel().showAction()->trigger();
    editor.form.history().setHeld(true);
    QVERIFY(!editor.view().isEnabled());
    editor.chooseRow(0);
    QCOMPARE(editor.zoominLeft(), 3);
    editor.form.history().setHeld(false);
    QVERIFY(editor.view().isEnabled());
}

QTEST_MAIN(HistoryViewTest)
#include "HistoryViewTest.moc"
