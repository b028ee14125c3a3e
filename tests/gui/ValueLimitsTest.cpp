// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/ArrangeMenu.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/GestureGeometry.h"
#include "gui/editing/SelectionCommands.h"
#include "gui/form/PreviewControls.h"
#include "gui/selection/ElementSelection.h"
#include "layout/Arrangement.h"
#include "layout/LayoutFile.h"
#include "layout/RectTable.h"
#include "layout/SaturatedInt32.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using tarvilo::TElementRect;

namespace {

// Values at and next to the limits and around 0 come as often as any other.
std::int32_t anyValue(std::mt19937& random)
{
    constexpr std::array<std::int32_t, 8> edges{tarvilo::LeastLayoutValue,
                                                tarvilo::LeastLayoutValue + 1,
                                                tarvilo::LeastLayoutValue + 9,
                                                -1,
                                                0,
                                                1,
                                                tarvilo::GreatestLayoutValue - 1,
                                                tarvilo::GreatestLayoutValue};
    // The distribution includes both of its ends, so it yields 0 to 8 for a table of eight. Each
    // edge value is drawn once in nine times on average, and index 8, one past the table, selects
    // the draw from the whole range below.
    std::uniform_int_distribution<std::size_t> pick(0, edges.size());
    const std::size_t index = pick(random);
    if (index < edges.size())
        return edges[index];
    return std::uniform_int_distribution<std::int32_t>(tarvilo::LeastLayoutValue,
                                                       tarvilo::GreatestLayoutValue)(random);
}

// Draws the fields in the order width, height, left, top; a braced list is evaluated from left to
// right, so one seed gives the same rectangles again. The four draws are independent: a huge width
// can meet a huge left.
TElementRect anyRect(std::mt19937& random)
{
    return {anyValue(random), anyValue(random), anyValue(random), anyValue(random)};
}

// The first field of rect that a layout file would not read back, as text; empty when none.
QString outside(const TElementRect& rect)
{
    // Stops at the first bad value but prints the whole rectangle with it, so that a failed round
    // can be understood without running it again.
    for (const std::int32_t value : {rect.Width, rect.Height, rect.Left, rect.Top}) {
        if (!tarvilo::IsLayoutValue(value))
            return QStringLiteral("%1 in %2 × %3 an %4, %5")
                .arg(value)
                .arg(rect.Width)
                .arg(rect.Height)
                .arg(rect.Left)
                .arg(rect.Top);
    }
    return {};
}

// The first control of the window whose rectangle a layout file would not read back.
QString outside(TForm1& form)
{
    // Goes through the controls rather than the elements and puts the control's name before the
    // text from the overload above.
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls()) {
        if (const QString value = outside(form.previews().rect(control)); !value.isEmpty())
            return QString::fromLatin1(tarvilo::ControlName(control)) + u' ' + value;
    }
    return {};
}

} // namespace

// Drives the pure geometry functions first and then a whole window with random rectangles, and
// asks after each stage whether a layout file could still hold the result. The generators have
// fixed seeds, so a failing round comes back in the next run.
class ValueLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the windows built below find the application already set
    // up.
    void initTestCase() { SetUpApplication(*qApp); }
    void gesturesStayWithinTheFile();
    void arrangingStaysWithinTheFile();
    void commandsAndHistoryReadBackEqual();
};

void ValueLimitsTest::gesturesStayWithinTheFile()
{
    std::mt19937 random(20261217);
    const SnapLines lines{{0, 120, 240}, {0, 160, 320}};
    // With a start at GreatestLayoutValue, a positive delta alone would already leave the range,
    // so the results have to be limited.
    std::uniform_int_distribution<int> delta(-3000, 3000);
    for (int round = 0; round < 2000; ++round) {
        const TElementRect start = anyRect(random);
        const QPoint by(delta(random), delta(random));
        // 0 names no edge at all; the others name one side, and two opposite corners.
        for (const int edges : {0, int(Qt::LeftEdge), int(Qt::RightEdge | Qt::BottomEdge),
                                int(Qt::TopEdge | Qt::LeftEdge)}) {
            const TElementRect rect = gestureStep(start, Qt::Edges(edges), by, &lines, false).rect;
            QVERIFY2(outside(rect).isEmpty(), qPrintable(outside(rect)));
        }
        // One common offset has to suit both rectangles, even when the first lies at one limit and
        // the second at the other.
        const std::array<TElementRect, 2> group{start, anyRect(random)};
        const GroupMove move = groupMove(group, by, &lines, false);
        for (const TElementRect& member : group) {
            const TElementRect rect = movedBy(member, move.dx, move.dy);
            QVERIFY2(outside(rect).isEmpty(), qPrintable(outside(rect)));
        }
    }
}

void ValueLimitsTest::arrangingStaysWithinTheFile()
{
    std::mt19937 random(17122026);
    for (int round = 0; round < 2000; ++round) {
        // Gives 3, 4 or 5 rectangles in turn: round 0 has 3, round 1 has 4, round 2 has 5, round 3
        // has 3 again.
        std::vector<TElementRect> rects(std::size_t(3 + round % 3));
        for (TElementRect& rect : rects)
            rect = anyRect(random);
        for (const tarvilo::ArrangeCommandInfo& info : tarvilo::ArrangeCommands) {
            for (const TElementRect& rect : tarvilo::Arrange(info.command, rects, 0))
                QVERIFY2(outside(rect).isEmpty(), qPrintable(outside(rect)));
        }
    }
}

// Random layouts through nudges of the whole selection, every arranging command, undoing it all
// and redoing it all: every value stays one that a saved file reads back equal.
void ValueLimitsTest::commandsAndHistoryReadBackEqual()
{
    std::mt19937 random(1712);
    QTemporaryDir dir;
    // The layout functions take the path as a std::string, so it is encoded the way the file
    // system expects it.
    const std::string file =
        QFile::encodeName(dir.filePath(QStringLiteral("limits.ini"))).toStdString();
    for (int round = 0; round < 15; ++round) {
        TForm1 form;
        for (const tarvilo::TSkinElement& element : tarvilo::SkinElements)
            tarvilo::ApplyRect(form.previews(), element, anyRect(random));
        std::vector<const tarvilo::TSkinElement*> all;
        for (const tarvilo::TSkinElement& element : tarvilo::SkinElements)
            all.push_back(&element);
        // The second argument moves on by one element each round, and the remainder keeps it
        // inside the list.
        form.selection().select(all, all[std::size_t(round) % all.size()], false);

        // A value at LeastLayoutValue + 9 would land one below the limit after a single step of
        // -10, and three steps push further still.
        for (const QPoint step : {QPoint(-10, 0), QPoint(0, -10), QPoint(10, 0), QPoint(0, 10),
                                  QPoint(-1, -1), QPoint(1, 1)}) {
            for (int i = 0; i < 3; ++i)
                form.editing().nudge(step.x(), step.y());
            QVERIFY2(outside(form).isEmpty(), qPrintable(outside(form)));
        }
        for (const tarvilo::ArrangeCommandInfo& info : tarvilo::ArrangeCommands) {
            // Goes through the menu's own action, as a user would. A disabled action ignores
            // trigger(), and the layout then simply stays as it was.
            form.selectionCommands().arrangeMenu().commandAction(info.command)->trigger();
            QVERIFY2(outside(form).isEmpty(), qPrintable(outside(form)));
        }
        // Ends once the action disables itself at the oldest state, so every state on the way back
        // is checked.
        while (form.undoAction->isEnabled()) {
            form.undoAction->trigger();
            QVERIFY2(outside(form).isEmpty(), qPrintable(outside(form)));
        }
        while (form.redoAction->isEnabled())
            form.redoAction->trigger();
        // Redoing is checked only here, at the newest state, which is also the one that is saved
        // next.
        QVERIFY2(outside(form).isEmpty(), qPrintable(outside(form)));

        tarvilo::WriteLayoutFile(file, form.previews());
        // The file is read into a table of its own, so the comparison sets the file's values
        // against the window's and not the window against itself.
        tarvilo::RectTable read;
        tarvilo::ReadLayoutFile(file, read);
        for (const tarvilo::TSkinElement* element : tarvilo::FileOrder())
            QCOMPARE(tarvilo::CurrentRect(read, *element),
                     tarvilo::CurrentRect(form.previews(), *element));
    }
}

// The generated main creates the application object before any test runs, which is why
// initTestCase can use qApp. The moc file is included below because the Q_OBJECT class is defined
// in this source file.
QTEST_MAIN(ValueLimitsTest)
#include "ValueLimitsTest.moc"
