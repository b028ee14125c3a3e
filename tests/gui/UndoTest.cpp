// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/PushButton.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/preview/ViewMenu.h"
#include "layout/LayoutFile.h"
#include "layout/SkinElements.h"
#include "widgets/TBI_Button.h"
#include "widgets/TRxSpinEdit.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>
#include <vector>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using Clock = NudgeCommand::Clock;

namespace {

using Rects = std::vector<TElementRect>;

// A shown window whose layout differs from the defaults before any step: "zoomin", "auto" and
// both controls of "distance" stand elsewhere.
struct Editor : ShownWindow
{
    // The rectangles go straight to the controls and past the history, so the stack starts empty.
    // Elements not named here, such as "pan", keep their defaults, which several tests depend on.
    Editor()
    {
        for (const auto& [section, rect] : {std::pair{"zoomin", TElementRect{10, 20, 30, 40}},
                                            std::pair{"auto", TElementRect{11, 12, 13, 14}},
                                            std::pair{"distance", TElementRect{1, 2, 3, 4}}})
            tarvilo::ApplyRect(form.previews(), element(section), rect);
    }

    // The section has to be one that FindBySection knows, because the result is dereferenced at
    // once. A test row with an empty selection must therefore skip this call.
    static const tarvilo::TSkinElement& element(const QString& section)
    {
        return *tarvilo::FindBySection(section.toStdString());
    }

    // Takes a snapshot with one rectangle per control, in the order of AllPreviewControls, so that
    // two snapshots can be compared with ==. A pair contributes both of its controls, so a step
    // that restores just one of them is noticed.
    Rects rects()
    {
        Rects all;
        for (const PreviewControl control : tarvilo::AllPreviewControls())
            all.push_back(form.previews().rect(control));
        return all;
    }

    const QUndoStack& stack() { return form.history().stack(); }

    // Clicks the element's first control, which is enough for a pair too. Press and release fall
    // on the same point, so nothing moves and no step is recorded.
    void select(const QString& section)
    {
        const tarvilo::TSkinElement& selected = element(section);
        QTest::mouseClick(form.previews().widget(tarvilo::ElementControls(selected).front()),
                          Qt::LeftButton);
    }

    // The selection handle at those edges of the selected element on the control's screen.
    QWidget* handle(PreviewControl control, Qt::Edges edges)
    {
        // An overlay belongs to the screen panel that is the control's parent. If no overlay lies
        // on that panel, the result is null.
        for (const SelectionOverlay* overlay : form.editing().overlays()) {
            if (overlay->screenPanel() == form.previews().widget(control)->parentWidget())
                return overlay->handle(edges);
        }
        return nullptr;
    }

    // Presses the left button on the middle of the widget and moves it by delta, in steps.
    QPoint grab(const QWidget* widget, QPoint delta)
    {
        // The events go to the window, not to the widget, so the position has to be in the form's
        // coordinates. Qt then finds the widget under the pointer by itself.
        const QPoint from = widget->mapTo(&form, widget->rect().center());
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, from);
        // For a delta of (-40, 30) the pointer passes x offsets -10, -20, -30 and -40; the last
        // step lands exactly on from + delta.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseEvent(QTest::MouseMove, form.windowHandle(), Qt::NoButton, {},
                              from + delta * i / 4);
        // The button is still down here. The caller has to release it, usually at the returned
        // point, or the gesture stays open.
        return from + delta;
    }

    void drag(const QWidget* widget, QPoint delta)
    {
        // grab() is an argument and so runs before the release, which then happens where the
        // movement ended.
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, grab(widget, delta));
    }

    // The order is width, height, left, top. type(), fieldTexts() and activeRectTexts() rely on
    // it: typing {"5", "6", "-7", "8"} means 5 × 6 at -7, 8.
    QList<TRxSpinEdit*> fields() const { return {form.breite, form.hoehe, form.posx, form.posy}; }

    // Types the texts over the four fields, as a user selecting all and typing would.
    void type(const QStringList& texts)
    {
        // Fewer than four texts leave the remaining fields as they are: {"4"} changes the width
        // alone, and an empty list types nothing. More than four would run past the list of
        // fields.
        for (qsizetype i = 0; i < texts.size(); ++i)
            typeOver(fields()[i], texts[i]);
    }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const TRxSpinEdit* field : fields())
            texts << field->text();
        return texts;
    }

    // What the fields show after undo or redo: the active element's current rectangle.
    QStringList activeRectTexts()
    {
        // Reads the rectangle from the controls through the global active_element, which must hold
        // a known section, so that a comparison with fieldTexts() shows whether the fields
        // followed the layout.
        const TElementRect r = tarvilo::CurrentRect(form.previews(), element(active_element));
        return {QString::number(r.Width), QString::number(r.Height), QString::number(r.Left),
                QString::number(r.Top)};
    }

    // Moves the element by dx as a nudge at that time would, and records it.
    void nudge(const QString& section, int dx, Clock::time_point time)
    {
        // The old rectangle has to be read before ApplyRect overwrites it, since the recorded step
        // needs both. Passing the time in lets a test simulate pauses without waiting.
        const TElementRect before = tarvilo::CurrentRect(form.previews(), element(section));
        TElementRect after = before;
        after.Left += dx;
        tarvilo::ApplyRect(form.previews(), element(section), after);
        form.history().recordNudge(element(section), before, after, time);
    }
};

// A layout file that gives every stored element its rectangle in the controls, moved right by
// shift.
QByteArray layoutText(const tarvilo::ControlRects& controls, int shift)
{
    // In the file, x and y hold the size while cx and cy hold the position. With a shift of 2, the
    // editor's "zoomin" becomes x=10, y=20, cx=32, cy=40; a shift of 0 describes the layout as it
    // stands.
    QByteArray text = "; Test\r\n";
    for (const tarvilo::TSkinElement* element : tarvilo::FileOrder()) {
        const TElementRect r = tarvilo::CurrentRect(controls, *element);
        text += QStringLiteral("[%1]\r\nx=%2\r\ny=%3\r\ncx=%4\r\ncy=%5\r\n")
                    .arg(QLatin1StringView(element->Section))
                    .arg(r.Width)
                    .arg(r.Height)
                    .arg(r.Left + shift)
                    .arg(r.Top)
                    .toLatin1();
    }
    return text;
}

// A failed check leaves this function only; the test is marked as failed, but its caller runs on.
void write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // Truncating matters because the same file is written again for each row. The file is closed
    // when the function returns, so its content is complete before a form opens it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Chooses the file in the file dialog that the command shows.
struct ChooseFile : ModalAnswer<QFileDialog>
{
    // Create it before triggering the command that shows the dialog, and ask given() afterwards
    // whether the answer was used. The file name is captured by value, so the callback does not
    // depend on the caller's string.
    explicit ChooseFile(const QString& fileName)
        : ModalAnswer([fileName](QFileDialog& shown) { typeFileName(shown, fileName); })
    {}
};

} // namespace

// Qt Test runs each test slot once per row of its "_data" partner. The tests build their own
// windows and have the layout file in common, so a test that opens the file has to write it first.
class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menu();
    void stepUndoneAndRedone_data();
    void stepUndoneAndRedone();
    void unchangedLayoutAddsNoStep_data();
    void unchangedLayoutAddsNoStep();
    void gestureIsOneStep_data();
    void gestureIsOneStep();
    void historyWaitsForTheGesture_data();
    void historyWaitsForTheGesture();
    void gestureEndsBeforeAnotherChange_data();
    void gestureEndsBeforeAnotherChange();
    void nudgeKeysMergeIntoOneStep();
    void newStepClearsRedo();
    void saveLeavesTheHistory();
    void nudgesMerge_data();
    void nudgesMerge();
    void undoKeysInAValueField_data();
    void undoKeysInAValueField();
    void thousandSteps();
    void closingTheWindowLeavesTheItems();

private:
    // Runs the command as a user would: "Setze Werte", "Enter", "Element zurücksetzen",
    // "Alles zurücksetzen", "Öffnen" (of fileName), "Kommandozeile" (fileName) or "Ziehen,
    // abgebrochen" (a drag of "zoomin" that Escape cancels).
    void run(Editor& editor, const QString& command);

    // Removes the directory and the files in it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_fileName;
};

void UndoTest::initTestCase()
{
    SetUpApplication(*qApp);
    // Redirects the standard locations to test directories before a test builds a form, so that
    // the user's own data stays out of the run.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_fileName = m_dir.filePath(QStringLiteral("layout.ini"));
}

// The checks in here return from run() alone. Callers therefore test the resulting layout or stack
// themselves and don't rely on run() to stop them.
void UndoTest::run(Editor& editor, const QString& command)
{
    TForm1& form = editor.form;
    if (command == u"Setze Werte") {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          form.BI_Button1->mapTo(&form, form.BI_Button1->rect().center()));
    } else if (command == u"Enter") {
        // Return in one field applies the others too: newStepClearsRedo() types just a width and
        // still gets it applied through this key.
        QTest::keyClick(form.posy, Qt::Key_Return);
    } else if (command == u"Element zurücksetzen") {
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    } else if (command == u"Alles zurücksetzen") {
        QTest::mouseClick(form.Button3, Qt::LeftButton);
    } else if (command == u"Öffnen") {
        // The answer has to be waiting before the trigger, since the dialog is dealt with while
        // trigger() is still running.
        ChooseFile choose(m_fileName);
        form.Laden1->trigger();
        QVERIFY(choose.given());
    } else if (command == u"Ziehen, abgebrochen") {
        const QPoint at =
            editor.grab(form.previews().widget(PreviewControl::btn_zoomin), QPoint(-30, 20));
        // Escape arrives while the mouse button is still down, and at a value field, not the
        // dragged control. The release that follows must find no gesture left to finish.
        QTest::keyClick(form.posx, Qt::Key_Escape);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at);
    } else {
        // A command that matches none of the names above ends up here, so a misspelt one fails the
        // comparison.
        QCOMPARE(command, u"Kommandozeile");
        form.openLayoutFile(m_fileName);
    }
}

void UndoTest::menu()
{
    // Nothing has been recorded in a new form, so both items are disabled and their texts carry no
    // step name.
    TForm1 form;
    QCOMPARE(form.editMenu->title(), QStringLiteral("&Bearbeiten"));
    QCOMPARE(form.editMenu->actions(), (QList<QAction*>{form.undoAction, form.redoAction}));
    // Comparing the whole list, not just looking for one key, also catches an additional or
    // reordered shortcut.
    QCOMPARE(form.undoAction->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QCOMPARE(form.redoAction->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QCOMPARE(form.undoAction->text(), QStringLiteral("&Rückgängig"));
    QCOMPARE(form.redoAction->text(), QStringLiteral("&Wiederholen"));
    QVERIFY(!form.undoAction->isEnabled());
    QVERIFY(!form.redoAction->isEnabled());
}

void UndoTest::stepUndoneAndRedone_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("step");

    // Width 5, height 6, left -7, top 8: this differs from what the editor gives "zoomin",
    // "distance" and "auto", so applying it changes the layout.
    const QStringList typed{"5", "6", "-7", "8"};
    QTest::newRow("Setze Werte") << "zoomin" << typed << "Setze Werte"
                                 << "Werte für „zoomin“ setzen";
    QTest::newRow("Enter, pair") << "distance" << typed << "Enter"
                                 << "Werte für „distance“ setzen";
    QTest::newRow("Enter, auto") << "auto" << typed << "Enter"
                                 << "Werte für „auto“ setzen";
    QTest::newRow("Element zurücksetzen, pair")
        << "distance" << QStringList{} << "Element zurücksetzen"
        << "„distance“ zurücksetzen";
    QTest::newRow("Element zurücksetzen, auto") << "auto" << QStringList{} << "Element zurücksetzen"
                                                << "„auto“ zurücksetzen";
    // The typed values are never applied. The reset still has an effect, because the editor has
    // moved "zoomin", "auto" and "distance"; after undo the fields have to show the real rectangle
    // of "menu" and not the typed text.
    QTest::newRow("Alles zurücksetzen")
        << "menu" << QStringList{"60", "22", "3", "298"} << "Alles zurücksetzen"
        << "Alles zurücksetzen";
    QTest::newRow("Öffnen") << "zoomin" << typed << "Öffnen"
                            << "Layout laden";
}

void UndoTest::stepUndoneAndRedone()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, typed);
    QFETCH(QString, command);
    QFETCH(QString, step);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    // A shift of 2 makes opening the file a real change, for instance "zoomin" from left 30 to 32.
    // The other commands do not read the file.
    write(m_fileName, layoutText(form.previews(), 2));
    editor.select(selected);
    editor.type(typed);
    // Taken after the typing, so that it holds the layout the command starts from. Text typed into
    // the fields is no step by itself, as the count of 1 below confirms.
    const Rects before = editor.rects();
    run(editor, command);
    const Rects after = editor.rects();
    QVERIFY(after != before);

    QCOMPARE(editor.stack().count(), 1);
    QCOMPARE(form.undoAction->text(), QStringLiteral("&Rückgängig: ") + step);
    QVERIFY(form.undoAction->isEnabled());
    QVERIFY(!form.redoAction->isEnabled());

    form.undoAction->trigger();
    QVERIFY(editor.rects() == before);
    // Undo restores rectangles and leaves the selection alone, so the fields have to be refreshed
    // for the element that is still active.
    QCOMPARE(active_element, selected);
    QCOMPARE(form.lbl_element->text(), selected);
    QCOMPARE(editor.fieldTexts(), editor.activeRectTexts());
    // The one step is undone, so the undo item falls back to its plain text and the step's name
    // moves over to the redo item.
    QVERIFY(!form.undoAction->isEnabled());
    QCOMPARE(form.undoAction->text(), QStringLiteral("&Rückgängig"));
    QCOMPARE(form.redoAction->text(), QStringLiteral("&Wiederholen: ") + step);

    form.redoAction->trigger();
    QVERIFY(editor.rects() == after);
    QCOMPARE(active_element, selected);
    QCOMPARE(editor.fieldTexts(), editor.activeRectTexts());
    QVERIFY(form.undoAction->isEnabled());
    QVERIFY(!form.redoAction->isEnabled());
    // Redo moves along the stack and must not record the change it makes as a further step.
    QCOMPARE(editor.stack().count(), 1);
}

void UndoTest::unchangedLayoutAddsNoStep_data()
{
    QTest::addColumn<QString>("selected");
    // How far the file of "Öffnen" or the command line moves the stored elements to the right.
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("command");

    QTest::newRow("Setze Werte, values as they stand") << "zoomin" << 0 << "Setze Werte";
    // An empty name skips the selecting click, so Enter is pressed without the test having chosen
    // an element.
    QTest::newRow("Enter, nothing selected") << "" << 0 << "Enter";
    // The editor does not move "pan", so it already stands at its default and the reset finds
    // nothing to change.
    QTest::newRow("Element zurücksetzen at the default") << "pan" << 0 << "Element zurücksetzen";
    QTest::newRow("Öffnen, the layout as it stands") << "zoomin" << 0 << "Öffnen";
    // This file does move the elements, by 5 pixels. Still no step is expected: a layout given at
    // the start is where editing begins, whereas "Öffnen" can be undone.
    QTest::newRow("file of the command line") << "" << 5 << "Kommandozeile";
    QTest::newRow("drag cancelled by Escape") << "zoomin" << 0 << "Ziehen, abgebrochen";
}

void UndoTest::unchangedLayoutAddsNoStep()
{
    QFETCH(QString, selected);
    QFETCH(QString, command);
    QFETCH(int, shift);

    Editor editor;
    QVERIFY(editor.active);
    write(m_fileName, layoutText(editor.form.previews(), shift));
    if (!selected.isEmpty())
        editor.select(selected);
    run(editor, command);
    QCOMPARE(editor.stack().count(), 0);
    QVERIFY(!editor.form.undoAction->isEnabled());
    QCOMPARE(editor.form.undoAction->text(), QStringLiteral("&Rückgängig"));
}

void UndoTest::gestureIsOneStep_data()
{
    // Qt::Edges travels as an int; 0 stands for grabbing the control itself, other values for the
    // handle at those edges.
    QTest::addColumn<int>("edges");
    QTest::addColumn<QString>("step");
    QTest::newRow("drag") << 0 << "„zoomin“ verschieben";
    QTest::newRow("handle") << int(Qt::BottomEdge | Qt::LeftEdge) << "Größe von „zoomin“ ändern";
}

void UndoTest::gestureIsOneStep()
{
    QFETCH(int, edges);
    QFETCH(QString, step);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    editor.select(QStringLiteral("zoomin"));
    const Rects before = editor.rects();
    const QWidget* grabbed = form.previews().widget(PreviewControl::btn_zoomin);
    if (edges)
        grabbed = editor.handle(PreviewControl::btn_zoomin, Qt::Edges(edges));
    // The pointer moves four times during the drag, yet the stack must hold a single step from the
    // position at the press to the one at the release.
    editor.drag(grabbed, QPoint(-40, 30));
    const Rects after = editor.rects();
    QVERIFY(after != before);
    QCOMPARE(editor.stack().count(), 1);
    QCOMPARE(form.undoAction->text(), QStringLiteral("&Rückgängig: ") + step);

    form.undoAction->trigger();
    QVERIFY(editor.rects() == before);
    QCOMPARE(editor.fieldTexts(), editor.activeRectTexts());
    form.redoAction->trigger();
    QVERIFY(editor.rects() == after);
    QCOMPARE(editor.fieldTexts(), editor.activeRectTexts());
}

void UndoTest::historyWaitsForTheGesture_data()
{
    // "redo" chooses which way the history is open when the gesture starts, so that the keys would
    // have something to do if they were let through. Alt+Right is a nudge and would add a step of
    // its own.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<int>("edges");
    QTest::newRow("Ctrl+Z while dragging") << QKeySequence(Qt::CTRL | Qt::Key_Z) << false << 0;
    QTest::newRow("Ctrl+Y while dragging") << QKeySequence(Qt::CTRL | Qt::Key_Y) << true << 0;
    QTest::newRow("Ctrl+Z while resizing")
        << QKeySequence(Qt::CTRL | Qt::Key_Z) << false << int(Qt::TopEdge | Qt::RightEdge);
    QTest::newRow("Alt+Right while dragging")
        << QKeySequence(Qt::ALT | Qt::Key_Right) << false << 0;
    QTest::newRow("Ctrl+Shift+Z while resizing") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
                                                 << true << int(Qt::TopEdge | Qt::RightEdge);
}

void UndoTest::historyWaitsForTheGesture()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, redo);
    QFETCH(int, edges);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    editor.select(QStringLiteral("zoomin"));
    // One step to undo, and after undoing it one to redo, each of which the keys would take.
    editor.drag(form.previews().widget(PreviewControl::btn_zoomin), QPoint(20, -10));
    form.undoAction->trigger();
    form.redoAction->trigger();
    if (redo)
        form.undoAction->trigger();
    // The index is 1 when there is a step to undo. In the redo rows the extra undo makes it 0,
    // while the stack still holds that one step.
    const int steps = editor.stack().index();
    const Rects before = editor.rects();

    const QWidget* grabbed = form.previews().widget(PreviewControl::btn_zoomin);
    if (edges)
        grabbed = editor.handle(PreviewControl::btn_zoomin, Qt::Edges(edges));
    const QPoint at = editor.grab(grabbed, QPoint(-30, 20));
    // Both items are disabled for the length of the gesture, although the stack has a step to
    // offer.
    QVERIFY(!form.undoAction->isEnabled());
    QVERIFY(!form.redoAction->isEnabled());
    // Sent to a button, since a value field would first use Ctrl+Z for its own typing.
    QTest::keyClick(form.Button3, keys[0].key(), keys[0].keyboardModifiers());
    // Moving on after the key shows that the gesture is still alive and that the release ends it
    // at the new point.
    QTest::mouseMove(form.windowHandle(), at + QPoint(-5, 5));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at + QPoint(-5, 5));

    const Rects after = editor.rects();
    QVERIFY(after != before);
    // With an index of 1 the gesture makes the second step. With an index of 0 it replaces the
    // step that could be redone, so the count is 1 and not 2.
    QCOMPARE(editor.stack().count(), steps + 1);
    QCOMPARE(editor.stack().index(), steps + 1);
    QVERIFY(form.undoAction->isEnabled());
    form.undoAction->trigger();
    // One undo leads back to the layout before the gesture, so the key has slipped nothing in
    // between.
    QVERIFY(editor.rects() == before);
    form.redoAction->trigger();
    QVERIFY(editor.rects() == after);
}

void UndoTest::gestureEndsBeforeAnotherChange_data()
{
    QTest::addColumn<QString>("command");
    // Counts the steps that the command adds after the drag's own. Zooming and changing windows
    // end the gesture without altering the layout, hence 0.
    QTest::addColumn<int>("commandSteps");
    QTest::newRow("Enter with a value typed") << "Enter" << 1;
    QTest::newRow("Element zurücksetzen by Space") << "Element zurücksetzen" << 1;
    QTest::newRow("Alles zurücksetzen by Space") << "Alles zurücksetzen" << 1;
    QTest::newRow("Öffnen") << "Öffnen" << 1;
    QTest::newRow("zoom in") << "zoom in" << 0;
    QTest::newRow("another window activated") << "another window" << 0;
}

void UndoTest::gestureEndsBeforeAnotherChange()
{
    QFETCH(QString, command);
    QFETCH(int, commandSteps);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    // Written from the layout before the drag and shifted by 7, so opening it changes the dragged
    // layout: "zoomin" goes to left 37.
    write(m_fileName, layoutText(form.previews(), 7));
    editor.select(QStringLiteral("zoomin"));
    const int steps = editor.stack().count();
    const Rects before = editor.rects();
    const QPoint at =
        editor.grab(form.previews().widget(PreviewControl::btn_zoomin), QPoint(-30, 20));
    const Rects dragged = editor.rects();
    // The controls follow the pointer while the button is down, so the layout has changed before a
    // step exists for it.
    QVERIFY(dragged != before);

    // With the mouse button still held, as the keyboard or a dialog can do it.
    QWidget other;
    if (command == u"Enter") {
        // Goes without run(), which types nothing: a new value is needed for Enter to change the
        // layout and earn its step.
        typeOver(form.posx, QStringLiteral("77"));
        QTest::keyClick(form.posx, Qt::Key_Return);
    } else if (command == u"Element zurücksetzen") {
        // Space presses the button from the keyboard, because the mouse button is still held for
        // the drag.
        QTest::keyClick(form.Button2, Qt::Key_Space);
    } else if (command == u"Alles zurücksetzen") {
        QTest::keyClick(form.Button3, Qt::Key_Space);
    } else if (command == u"zoom in") {
        // Through its action: Ctrl, the first key of its shortcut, would turn snapping off first.
        form.viewMenu().zoomIn->trigger();
        QCOMPARE(form.zoom().factor(), 2);
    } else if (command == u"another window") {
        other.show();
        other.activateWindow();
        // Activation arrives asynchronously, so the checks have to wait until the other window
        // really is active.
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        run(editor, command);
    }
    const Rects commanded = editor.rects();
    QCOMPARE(commanded != dragged, commandSteps > 0);
    // For Enter this is 0 + 1 + 1 = 2: the drag that was cut short, then the command. For zooming
    // it is 0 + 1 + 0 = 1.
    QCOMPARE(editor.stack().count(), steps + 1 + commandSteps);
    // The entry at index "steps" is the first one added since the press. It has to be the move,
    // recorded before the command's step, or undo would take them back in the wrong order.
    QCOMPARE(editor.stack().text(steps), MoveStep("zoomin"));
    QVERIFY(form.undoAction->isEnabled());

    // The gesture is over: the button coming up further on moves nothing and adds no step.
    QTest::mouseMove(form.windowHandle(), at + QPoint(-5, 5));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at + QPoint(-5, 5));
    QVERIFY(editor.rects() == commanded);
    QCOMPARE(editor.stack().count(), steps + 1 + commandSteps);
    // Undoing the command's steps leads to the layout as dragged, and one more undo to the layout
    // before the drag. Each change therefore has its own step.
    for (int step = 0; step < commandSteps; ++step)
        form.undoAction->trigger();
    QVERIFY(editor.rects() == dragged);
    form.undoAction->trigger();
    QVERIFY(editor.rects() == before);
}

void UndoTest::nudgeKeysMergeIntoOneStep()
{
    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    editor.select(QStringLiteral("pan"));
    const Rects before = editor.rects();
    // Three quick nudges form one step even though their directions differ; what has to match is
    // the element and the short pause.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(form.Button3, key, Qt::AltModifier);
    QCOMPARE(editor.stack().count(), 1);
    QCOMPARE(form.undoAction->text(), QStringLiteral("&Rückgängig: „pan“ verschieben"));
    const Rects burst = editor.rects();
    QVERIFY(burst != before);

    // Runs on the real clock, so it waits for the pause plus a margin of 100 ms. nudgesMerge()
    // covers the exact limit with given times.
    QTest::qWait(int(NudgeCommand::BurstPause.count()) + 100);
    QTest::keyClick(form.Button3, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(editor.stack().count(), 2);
    form.undoAction->trigger();
    QVERIFY(editor.rects() == burst);
    form.undoAction->trigger();
    QVERIFY(editor.rects() == before);
    QCOMPARE(editor.fieldTexts(), editor.activeRectTexts());
}

void UndoTest::newStepClearsRedo()
{
    Editor editor;
    TForm1& form = editor.form;
    editor.select(QStringLiteral("pan"));
    // Builds three steps with widths 1, 2 and 3. Two undos go back to width 1, and typing 4 then
    // drops the steps for 2 and 3, which leaves two on the stack; undoing the last one gives 1
    // again.
    for (const char* width : {"1", "2", "3"}) {
        editor.type({width});
        run(editor, QStringLiteral("Enter"));
    }
    form.undoAction->trigger();
    form.undoAction->trigger();
    QCOMPARE(form.redoAction->text(), QStringLiteral("&Wiederholen: Werte für „pan“ setzen"));
    editor.type({"4"});
    run(editor, QStringLiteral("Enter"));
    QVERIFY(!form.redoAction->isEnabled());
    QCOMPARE(editor.stack().count(), 2);
    form.undoAction->trigger();
    QCOMPARE(form.previews().rect(PreviewControl::btn_pan).Width, 1);
}

void UndoTest::saveLeavesTheHistory()
{
    Editor editor;
    TForm1& form = editor.form;
    editor.select(QStringLiteral("zoomin"));
    run(editor, QStringLiteral("Element zurücksetzen"));
    // Leaves one step that can be redone, at index 0. This is the state in which a save that
    // cleared or moved the history would show.
    form.undoAction->trigger();
    ChooseFile choose(m_dir.filePath(QStringLiteral("gespeichert.ini")));
    form.Speichern1->trigger();
    QVERIFY(choose.given());
    // Makes sure that the file was really written; otherwise an unchanged history would prove
    // nothing.
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("gespeichert.ini"))));
    QCOMPARE(editor.stack().count(), 1);
    QCOMPARE(editor.stack().index(), 0);
    QCOMPARE(form.redoAction->text(), QStringLiteral("&Wiederholen: „zoomin“ zurücksetzen"));
}

void UndoTest::nudgesMerge_data()
{
    // Each nudge: the element, how far it moves and how many milliseconds after the one before.
    QTest::addColumn<QStringList>("nudges");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<int>("leftAfterUndo");

    // The pauses are 400 and 999 ms, 1399 ms in total, and still make one step. The limit thus
    // counts from the previous nudge and not from the first.
    QTest::newRow("burst") << QStringList{"pan 1 0", "pan 1 400", "pan 1 999"} << 1 << "pan" << 0;
    // A pause of exactly 1000 ms already starts a new step. The first two nudges merge, so undoing
    // the third leaves "pan" 2 pixels to the right.
    QTest::newRow("pause of a second")
        << QStringList{"pan 1 0", "pan 1 300", "pan 1 1000"} << 2 << "pan" << 2;
    // Merging looks at the latest step alone. The second nudge of "pan" finds "north" there and
    // becomes a third step, so undo leaves the 1 pixel of the first.
    QTest::newRow("another element between")
        << QStringList{"pan 1 0", "north 1 10", "pan 1 10"} << 3 << "pan" << 1;
    QTest::newRow("another element after")
        << QStringList{"pan 1 0", "pan 1 10", "north 5 10"} << 2 << "north" << 0;
    // The reset takes "pan" from 1 back to 0, and the last nudge moves it to 1 again. Undoing that
    // gives 0.
    QTest::newRow("another command between")
        << QStringList{"pan 1 0", "Alles zurücksetzen", "pan 1 10"} << 3 << "pan" << 0;
    // After the undo the step of "pan" is the latest again and just 20 ms old, yet the next nudge
    // must not join it. It replaces the undone step of "north", which makes two steps.
    QTest::newRow("undo between") << QStringList{"pan 1 0", "north 1 10", "undo", "pan 1 10"} << 2
                                  << "pan" << 1;
    // The moves add up to 0, and a merged step without effect must not stay on the stack. An empty
    // name ends the test before its undo checks.
    QTest::newRow("back where it started")
        << QStringList{"pan 1 0", "pan -1 10", "pan 1 10", "pan -1 10"} << 0 << "" << 0;
}

void UndoTest::nudgesMerge()
{
    QFETCH(QStringList, nudges);
    QFETCH(int, steps);
    QFETCH(QString, undone);
    QFETCH(int, leftAfterUndo);

    Editor editor;
    TForm1& form = editor.form;
    // Just a starting point: the rows add their pauses to it, so the result does not depend on how
    // fast the test runs.
    Clock::time_point time = Clock::now();
    for (const QString& nudge : nudges) {
        const QStringList parts = nudge.split(u' ');
        // An entry of three words is a nudge, "undo" is handled here, and others go to run():
        // "Alles zurücksetzen" has two words. Only nudges advance the time.
        if (nudge == u"undo") {
            form.undoAction->trigger();
        } else if (parts.size() == 3) {
            time += std::chrono::milliseconds(parts[2].toInt());
            editor.nudge(parts[0], parts[1].toInt(), time);
        } else {
            run(editor, nudge);
        }
    }
    QCOMPARE(editor.stack().count(), steps);
    // Index and count agree, so no undone step has been left on the stack.
    QCOMPARE(editor.stack().index(), steps);
    if (undone.isEmpty())
        return;
    QCOMPARE(form.undoAction->text(), QStringLiteral("&Rückgängig: „%1“ verschieben").arg(undone));
    form.undoAction->trigger();
    const TElementRect r = tarvilo::CurrentRect(form.previews(), editor.element(undone));
    // Measured from the default, because the editor leaves "pan" and "north" there. The difference
    // is the sum of the nudges that are still applied.
    QCOMPARE(r.Left - editor.element(undone).DefaultRect.Left, leftAfterUndo);
}

void UndoTest::undoKeysInAValueField_data()
{
    QTest::addColumn<QKeyCombination>("redoKey");
    QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
}

void UndoTest::undoKeysInAValueField()
{
    QFETCH(QKeyCombination, redoKey);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    editor.select(QStringLiteral("pan"));
    // The text that selecting the element showed, which is where the field's own undo has to end.
    const QString shownX = form.posx->text();
    const Rects before = editor.rects();
    typeOver(form.posx, QStringLiteral("17"));
    QTest::keyClick(form.posx, Qt::Key_Return);
    const Rects applied = editor.rects();
    QVERIFY(applied != before);
    typeOver(form.posx, QStringLiteral("99"));

    // The field's own typing is undone first, down to the text that selecting the element showed.
    const auto* edit = form.posx->findChild<QLineEdit*>();
    QVERIFY(edit->isUndoAvailable());
    // The inner line edit keeps its own history, and applying 17 with Return has not cleared it.
    // Ctrl+Z therefore goes back over 99 and 17, and the layout must stay as applied each time.
    while (edit->isUndoAvailable()) {
        QTest::keyClick(form.posx, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(editor.rects() == applied);
    }
    QCOMPARE(form.posx->text(), shownX);
    // The field shows the old text again while the layout still has 17, so the step is still there
    // to undo.
    QCOMPARE(editor.stack().index(), 1);

    // Then the layout.
    QTest::keyClick(form.posx, Qt::Key_Z, Qt::ControlModifier);
    // With no typing left to undo, the same key now reaches the layout's history.
    QVERIFY(editor.rects() == before);
    QCOMPARE(editor.fieldTexts(), editor.activeRectTexts());
    QTest::keyClick(form.posx, redoKey.key(), redoKey.keyboardModifiers());
    QVERIFY(editor.rects() == applied);
    QCOMPARE(form.posx->text(), QStringLiteral("17"));

    // The menu item undoes the layout even while the field has typing to undo.
    typeOver(form.posx, QStringLiteral("5"));
    // Triggering the action goes past the field's handling of the key, so the unapplied 5 is not
    // undone first but overwritten when the fields are refreshed.
    form.undoAction->trigger();
    QVERIFY(editor.rects() == before);
    QCOMPARE(form.posx->text(), shownX);
}

void UndoTest::thousandSteps()
{
    Editor editor;
    TForm1& form = editor.form;
    editor.select(QStringLiteral("pan"));
    const Rects before = editor.rects();
    // Makes one step more than the limit, with left going 1, 2, 3 and so on. The first step, from
    // the default to 1, drops out, so undoing the rest ends at 1.
    for (int i = 1; i <= LayoutHistory::StepLimit + 1; ++i) {
        // Sets the value directly instead of sending keys, which suits this many steps;
        // set_value() then applies the fields as one step.
        form.posx->setValue(i);
        form.set_value();
    }
    QCOMPARE(editor.stack().count(), LayoutHistory::StepLimit);
    while (form.undoAction->isEnabled())
        form.undoAction->trigger();
    // The first step is forgotten: undo goes back to where it left the element.
    QCOMPARE(form.previews().rect(PreviewControl::btn_pan).Left, 1);
    QVERIFY(editor.rects() != before);
}

void UndoTest::closingTheWindowLeavesTheItems()
{
    // Steps to undo and to redo, which the history forgets as the window goes: items told of
    // that would be told by a history already half gone.
    auto editor = std::make_unique<Editor>();
    TForm1& form = editor->form;
    editor->select(QStringLiteral("pan"));
    // Two steps, of which one is undone below, leave one in each direction, so both items would
    // have something to report if the history were cleared aloud.
    for (const int x : {5, 6}) {
        form.posx->setValue(x);
        form.set_value();
    }
    form.undoAction->trigger();
    QVERIFY(form.undoAction->isEnabled());
    QVERIFY(form.redoAction->isEnabled());
    // The spies start after the setup, so they count just what happens from here on. They are
    // separate objects and can still be read when the actions are gone.
    QSignalSpy undoChanged(form.undoAction, &QAction::changed);
    QSignalSpy redoChanged(form.redoAction, &QAction::changed);
    // Destroys the window together with its history and actions. From here on "form" refers to
    // nothing, so the checks use the spies alone.
    editor.reset();
    QCOMPARE(undoChanged.count(), 0);
    QCOMPARE(redoChanged.count(), 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the definition.
QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
