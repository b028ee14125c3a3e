// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/AddGuideDialog.h"
#include "gui/preview/DistanceOverlay.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/Ruler.h"
#include "gui/preview/RulerGuides.h"
#include "gui/preview/ScreenRulers.h"
#include "gui/preview/ViewMenu.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QAction>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;
using Guides = std::vector<GuideLine>;
using Distances = std::vector<tarvilo::Distance>;
using Placements = QList<std::pair<PreviewControl, TElementRect>>;
// Drives a shown main window with synthetic mouse events and menu actions to check the rulers,
// guides and equal-distance marks of its two preview screens. Input goes to the window as a whole,
// so a point is first mapped from a widget to the form. A snapping test arranges the previews,
// presses on a control, moves in steps, then checks rectangle and marks once while the button is
// held and again after release. The data functions supply rows of start, movement and expected
// result. Guides form one list shared by both screens, and changing them adds nothing to the undo
// history.
Q_DECLARE_METATYPE(PreviewControl)
Q_DECLARE_METATYPE(Guides)
Q_DECLARE_METATYPE(Distances)
Q_DECLARE_METATYPE(Placements)

namespace {

// Where the dragged element starts: its edges and centre lines stand at least 20 pixels from
// every screen line before and after a drag by 20 pixels.
constexpr TElementRect Start{.Width = 40, .Height = 30, .Left = 20, .Top = 100};

// A shown window driven with the mouse as a user would.
struct Editor : ShownWindow
{
    // The mouse helpers below expect window coordinates, so a point given relative to a screen,
    // ruler or control has to pass through here first.
    QPoint at(const QWidget* widget, QPoint point) const { return widget->mapTo(&form, point); }

    // Sent to the window rather than to a widget, so that Qt picks the receiver by position, as it
    // does for a real click. Whatever lies on top at that point gets the press.
    void press(QPoint point) { QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, point); }

    void moveTo(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        // QTest::mouseMove takes no modifiers, so the general call is used to let a test hold Ctrl
        // during a drag.
        QTest::mouseEvent(QTest::MouseMove, form.windowHandle(), Qt::NoButton, modifiers, point);
    }

    // Moves the held pointer from point by delta in four steps.
    void moveBy(QPoint point, QPoint delta, Qt::KeyboardModifiers modifiers = {})
    {
        // Multiplying before dividing makes the last step land exactly on point + delta: a delta
        // of 20 goes through 5, 10, 15 and 20. The steps in between give the drag several moves to
        // handle, as a hand would.
        for (int i = 1; i <= 4; ++i)
            moveTo(point + delta * i / 4, modifiers);
    }

    void release(QPoint point)
    {
        // No modifiers are passed, so in the Ctrl rows the key is already up at release. The
        // result checked after release must still be the one reached while moving.
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, point);
    }

    Ruler* ruler(const QWidget* screen, Qt::Orientation orientation)
    {
        // Both the screen and the orientation have to match, as each screen has a top and a left
        // ruler. The rulers are in this list even while hidden.
        for (Ruler* ruler : form.rulers().rulers()) {
            if (ruler->screenPanel() == screen && ruler->orientation() == orientation)
                return ruler;
        }
        // The callers use the result without a check, so they must ask for a pair that exists.
        return nullptr;
    }

    // Every element but the one of control out of the way, without area, so that nothing but the
    // screen's lines and the guides draw the dragged one.
    void clearAround(PreviewControl control)
    {
        // The loop below recognises the dragged element by its address, which works because the
        // lookup points into the same table that the loop walks.
        const tarvilo::TSkinElement* dragged = tarvilo::FindByControl(control);
        for (const tarvilo::TSkinElement& element : tarvilo::SkinElements)
            tarvilo::ApplyRect(form.previews(), element,
                               &element == dragged ? Start : TElementRect{});
    }

    // Every control without area but those placed.
    void place(const Placements& placements)
    {
        // Clearing has to come first: done after the placements it would wipe them out again. It
        // also removes the default positions, which could otherwise offer distances of their own.
        for (const PreviewControl control : tarvilo::AllPreviewControls())
            form.previews().setRect(control, {});
        // The order within the braces of a placement is width, height, left, top. The lookup is
        // dereferenced directly, so a placed control must have a skin element.
        for (const auto& [control, rect] : placements)
            tarvilo::ApplyRect(form.previews(), *tarvilo::FindByControl(control), rect);
    }

    const DistanceOverlay* spacingOver(const QWidget* screen)
    {
        // The object name narrows the search to the overlays for spacing; the panel then tells the
        // two screens apart.
        for (const DistanceOverlay* overlay :
             form.findChildren<DistanceOverlay*>(QStringLiteral("SpacingOverlay"))) {
            if (overlay->screenPanel() == screen)
                return overlay;
        }
        // The result is dereferenced by equalSpacing, so the panel passed in must be one of the
        // screens.
        return nullptr;
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of the function with the same name and the suffix _data. The tests build a new window every
// time, so no guide or history step carries over.
class GuidesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the application is set up before a form is created.
    void initTestCase() { SetUpApplication(*qApp); }
    void nothingShowsAtStart();
    void rulersMakeRoom_data();
    void rulersMakeRoom();
    void rulersMarkThePointer();
    void rulerTicks_data();
    void rulerTicks();
    void snappingToGuides_data();
    void snappingToGuides();
    void equalSpacing_data();
    void equalSpacing();
    void draggedFromARulerMovedAndRemoved();
    void addedByNumber();
    void removedAndHidden();
};

// Pins the state the other tests start from: rulers off, guides switched on but none there, and
// therefore nothing to remove. The panel geometries are fixed numbers, so a change to the form's
// layout shows up here.
void GuidesTest::nothingShowsAtStart()
{
    Editor editor;
    TForm1& form = editor.form;
    const ViewMenu& menu = form.viewMenu();
    QVERIFY(!menu.showRulers->isChecked());
    QVERIFY(menu.showGuides->isChecked());
    QVERIFY(!menu.removeGuides->isEnabled());
    QCOMPARE(menu.showRulers->text(), u"L&ineale");
    QCOMPARE(menu.addGuide->text(), u"Hilfslinie hin&zufügen …");
    QCOMPARE(menu.removeGuides->text(), u"Hilfslinien &entfernen");
    QCOMPARE(menu.showGuides->text(), u"Hilfslinien a&nzeigen");
    QVERIFY(form.guides().all().empty());
    for (const Ruler* ruler : form.rulers().rulers())
        QVERIFY(ruler->isHidden());
    QCOMPARE(form.Panel3->geometry(), QRect(10, 7, 244, 324));
    QCOMPARE(form.Panel2->geometry(), QRect(391, 8, 244, 324));
}

void GuidesTest::rulersMakeRoom_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("100 %") << 1;
    QTest::newRow("200 %") << 2;
}

// Compares the layout before, during and after showing the rulers. The zoom is set before the
// sizes are noted, so the differences come from the rulers alone.
void GuidesTest::rulersMakeRoom()
{
    QFETCH(int, factor);
    Editor editor;
    TForm1& form = editor.form;
    form.zoom().setFactor(factor);
    const QSize window = form.size();
    const QRect schematic = form.Panel3->geometry();
    const QRect map = form.Panel2->geometry();
    const QPoint column = form.GroupBox1->pos();

    form.viewMenu().showRulers->trigger();
    // The same room is expected at both zoom factors: the thickness of a ruler does not grow with
    // the preview.
    constexpr int Room = Ruler::Thickness;
    // Two left rulers side by side widen the window twice, but the two top rulers share one strip,
    // so the height grows once.
    QCOMPARE(form.size(), window + QSize(2 * Room, Room));
    QCOMPARE(form.Panel3->geometry(), schematic.translated(Room, Room));
    // The map screen moves right by two thicknesses, one for the schematic's left ruler and one
    // for its own. The group box moves by the first only and keeps its height in the window.
    QCOMPARE(form.Panel2->geometry(), map.translated(2 * Room, Room));
    QCOMPARE(form.GroupBox1->pos(), column + QPoint(Room, 0));
    for (QWidget* screen : {form.Panel3, form.Panel2}) {
        const Ruler* top = editor.ruler(screen, Qt::Horizontal);
        const Ruler* left = editor.ruler(screen, Qt::Vertical);
        QVERIFY(top->isVisible() && left->isVisible());
        // The rulers lie outside the panel and touch it, so they cover none of the preview. The
        // corner between them stays free.
        QCOMPARE(top->geometry(), QRect(screen->x(), screen->y() - Room, screen->width(), Room));
        QCOMPARE(left->geometry(), QRect(screen->x() - Room, screen->y(), Room, screen->height()));
    }

    // Hiding must undo the shift exactly; a remainder would add up each time the rulers are
    // switched.
    form.viewMenu().showRulers->trigger();
    QCOMPARE(form.size(), window);
    QCOMPARE(form.Panel3->geometry(), schematic);
    QCOMPARE(form.Panel2->geometry(), map);
    QCOMPARE(form.GroupBox1->pos(), column);
}

// Moves the pointer without a button held and follows the mark from a screen to a control on it
// and then off the screens. The position is empty, not zero, when there is nothing to mark,
// because 0 is a valid place.
void GuidesTest::rulersMarkThePointer()
{
    Editor editor;
    TForm1& form = editor.form;
    form.viewMenu().showRulers->trigger();
    // Over the map screen, away from its controls.
    editor.moveTo(editor.at(form.Panel2, QPoint(100, 150)));
    QCOMPARE(form.rulers().pointer(), std::optional(QPoint(100, 150)));
    QCOMPARE(editor.ruler(form.Panel2, Qt::Horizontal)->pointer(), std::optional(100));
    QCOMPARE(editor.ruler(form.Panel2, Qt::Vertical)->pointer(), std::optional(150));
    // The other screen's rulers mark nothing.
    QCOMPARE(editor.ruler(form.Panel3, Qt::Horizontal)->pointer(), std::optional<int>());
    QCOMPARE(editor.ruler(form.Panel3, Qt::Vertical)->pointer(), std::optional<int>());
    // The accessible name carries the position as text, so it has to change with the pointer and
    // lose that part when the pointer leaves.
    QCOMPARE(editor.ruler(form.Panel2, Qt::Horizontal)->accessibleName(),
             u"Lineal oben, Kartenansicht: Zeiger bei x 100");
    QCOMPARE(editor.ruler(form.Panel2, Qt::Vertical)->accessibleName(),
             u"Lineal links, Kartenansicht: Zeiger bei y 150");
    // Over a control the place is still the screen's.
    QWidget* zoomin = form.previews().widget(btn_zoomin);
    // The control receives this move in its own coordinates, so its position on the screen has to
    // be added: the point 3, 4 inside it is expected at pos() + 3, 4.
    editor.moveTo(editor.at(zoomin, QPoint(3, 4)));
    QCOMPARE(form.rulers().pointer(), std::optional(zoomin->pos() + QPoint(3, 4)));
    // Off the screens, nothing is marked.
    editor.moveTo(editor.at(form.GroupBox1, QPoint(5, 5)));
    QCOMPARE(form.rulers().pointer(), std::optional<QPoint>());
    QCOMPARE(editor.ruler(form.Panel2, Qt::Horizontal)->pointer(), std::optional<int>());
    QCOMPARE(editor.ruler(form.Panel2, Qt::Horizontal)->accessibleName(),
             u"Lineal oben, Kartenansicht");
}

// Steps are in preview pixels. Multiplied by the zoom, the ticks stand 5, 4, 3 and 4 window pixels
// apart in the four rows, and a number comes at every tenth tick.
void GuidesTest::rulerTicks_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("number");
    QTest::newRow("100 %") << 1 << 5 << 50;
    QTest::newRow("200 %") << 2 << 2 << 20;
    QTest::newRow("300 %: every pixel") << 3 << 1 << 10;
    QTest::newRow("400 %") << 4 << 1 << 10;
}

void GuidesTest::rulerTicks()
{
    QFETCH(int, zoom);
    QFETCH(int, tick);
    QFETCH(int, number);
    QCOMPARE(Ruler::tickStep(zoom), tick);
    QCOMPARE(Ruler::numberStep(zoom), number);
    // Every number stands on a tick.
    QCOMPARE(number % tick, 0);
}

void GuidesTest::snappingToGuides_data()
{
    QTest::addColumn<PreviewControl>("control");
    QTest::addColumn<Guides>("guides");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<TElementRect>("expected");
    QTest::addColumn<Guides>("highlighted");

    // Start is 40 × 30 at 20, 100; moved by 20 its edges stand at 40 and 80, 120 and 150, its
    // centre lines at 60 and 135.
    const Guides right{{Qt::Vertical, 83}};
    // The right edge would stand at 80 and the guide is at 83, so the element shifts 3 further and
    // its left ends at 43 instead of 40. The expected rectangles list width, height, left, top.
    QTest::newRow("right edge, 3 away") << btn_routeinfo << right << QPoint(20, 0) << 0 << true
                                        << TElementRect{40, 30, 43, 100} << right;
    QTest::newRow("4 away still snaps")
        << btn_routeinfo << Guides{{Qt::Vertical, 84}} << QPoint(20, 0) << 0 << true
        << TElementRect{40, 30, 44, 100} << Guides{{Qt::Vertical, 84}};
    // Together with the row before, this fixes the reach: 4 pixels still count, 5 do not, and the
    // element stays at the 40 the pointer gave it.
    QTest::newRow("5 away does not") << btn_routeinfo << Guides{{Qt::Vertical, 85}} << QPoint(20, 0)
                                     << 0 << true << TElementRect{40, 30, 40, 100} << Guides{};
    // The centre line would be at 60, so a guide at 62 pulls the left from 40 to 42.
    QTest::newRow("centre line") << btn_routeinfo << Guides{{Qt::Vertical, 62}} << QPoint(20, 0)
                                 << 0 << true << TElementRect{40, 30, 42, 100}
                                 << Guides{{Qt::Vertical, 62}};
    // The bottom would be at 150 and moves to 153, which puts the top at 123. The upright guide at
    // 200 is out of reach and must not be highlighted.
    QTest::newRow("bottom edge to a horizontal guide")
        << btn_routeinfo << Guides{{Qt::Horizontal, 153}, {Qt::Vertical, 200}} << QPoint(0, 20) << 0
        << true << TElementRect{40, 30, 20, 123} << Guides{{Qt::Horizontal, 153}};
    // The guide at 83 is 3 away and the one at 81 only 1, so the left becomes 41. The farther one
    // is listed first, so taking the first match would fail.
    QTest::newRow("the nearer of two")
        << btn_routeinfo << Guides{{Qt::Vertical, 83}, {Qt::Vertical, 81}} << QPoint(20, 0) << 0
        << true << TElementRect{40, 30, 41, 100} << Guides{{Qt::Vertical, 81}};
    QTest::newRow("Ctrl: none") << btn_routeinfo << right << QPoint(20, 0)
                                << int(Qt::ControlModifier) << true << TElementRect{40, 30, 40, 100}
                                << Guides{};
    QTest::newRow("hidden guides: none") << btn_routeinfo << right << QPoint(20, 0) << 0 << false
                                         << TElementRect{40, 30, 40, 100} << Guides{};
    QTest::newRow("map screen") << btn_zoomin << right << QPoint(20, 0) << 0 << true
                                << TElementRect{40, 30, 43, 100} << right;
    // Each axis snaps for itself: the right edge goes from 80 to 83 and the top from 120 back to
    // 118. Both guides are highlighted.
    QTest::newRow("map screen, both axes")
        << btn_zoomin << Guides{{Qt::Vertical, 83}, {Qt::Horizontal, 118}} << QPoint(20, 20) << 0
        << true << TElementRect{40, 30, 43, 118}
        << Guides{{Qt::Vertical, 83}, {Qt::Horizontal, 118}};
}

// Checks the rectangle twice, because the snapped place has to appear during the drag and survive
// the release. The highlight belongs to the drag only.
void GuidesTest::snappingToGuides()
{
    QFETCH(PreviewControl, control);
    QFETCH(Guides, guides);
    QFETCH(QPoint, delta);
    QFETCH(int, modifiers);
    QFETCH(bool, shown);
    QFETCH(TElementRect, expected);
    QFETCH(Guides, highlighted);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    // Must precede the mapping of the start point below, since it moves the control to its
    // starting rectangle.
    editor.clearAround(control);
    form.guides().setAll(guides);
    form.guides().setShown(shown);
    QWidget* widget = form.previews().widget(control);
    const QPoint start = editor.at(widget, widget->rect().center());
    editor.press(start);
    editor.moveBy(start, delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.previews().rect(control), expected);
    QCOMPARE(form.guides().highlighted(), highlighted);
    // The pointer is let go at the unsnapped place, up to 4 pixels from where the element stands.
    // Release must not pull the element back to it.
    editor.release(start + delta);
    QCOMPARE(form.previews().rect(control), expected);
    QVERIFY(form.guides().highlighted().empty());
    // The guides stay as they were, and the history has the move alone.
    QCOMPARE(form.guides().all(), guides);
    // The four moves of one drag make a single step, so one undo takes back the whole drag.
    // Setting up the rectangles and guides adds no step.
    QCOMPARE(form.history().stack().count(), 1);
}

// A mark holds its direction (true for horizontal), where the gap starts and ends, and its
// position on the other axis. The gap that served as the model comes first, then the new one
// beside the dragged element.
void GuidesTest::equalSpacing_data()
{
    QTest::addColumn<Placements>("placements");
    QTest::addColumn<PreviewControl>("dragged"); // the last placed
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<TElementRect>("expected");
    QTest::addColumn<Distances>("marks");

    // Two in a row 20 apart, from 10 to 30 and from 50 to 70; the dragged one, 10 wide, comes
    // within reach of 20 right of the second at 90.
    const Placements row{{btn_schematic, {20, 20, 10, 100}},
                         {btn_schematic2, {20, 20, 50, 100}},
                         {btn_routeinfo, {10, 20, 110, 100}}};
    // Both marks lie at y 110, halfway down the elements, which start at 100 and are 20 high.
    const Distances rowMarks{{true, 30, 50, 110}, {true, 70, 90, 110}};
    // From 110 the element is dragged to 92. A gap of 20 after the second element, which ends at
    // 70, means 90, so it snaps by 2.
    QTest::newRow("row, 2 away") << row << btn_routeinfo << QPoint(-18, 0) << 0
                                 << TElementRect{10, 20, 90, 100} << rowMarks;
    QTest::newRow("row, 4 away") << row << btn_routeinfo << QPoint(-16, 0) << 0
                                 << TElementRect{10, 20, 90, 100} << rowMarks;
    // Dragged to 95 it is 5 away from 90: no snapping and no marks. The row above, at 94, is just
    // within reach.
    QTest::newRow("row, 5 away: none") << row << btn_routeinfo << QPoint(-15, 0) << 0
                                       << TElementRect{10, 20, 95, 100} << Distances{};
    QTest::newRow("Ctrl: none") << row << btn_routeinfo << QPoint(-18, 0)
                                << int(Qt::ControlModifier) << TElementRect{10, 20, 92, 100}
                                << Distances{};
    // Here the right edge counts: dragged to 102 the element ends at 112, while a gap of 20 before
    // 130 means ending at 110, so its left becomes 100.
    QTest::newRow("left of the row")
        << Placements{{btn_schematic, {20, 20, 130, 100}},
                      {btn_schematic2, {20, 20, 170, 100}},
                      {btn_routeinfo, {10, 20, 80, 100}}}
        << btn_routeinfo << QPoint(22, 0) << 0 << TElementRect{10, 20, 100, 100}
        << Distances{{true, 150, 170, 110}, {true, 110, 130, 110}};
    // The same numbers turned upright: 110 minus 18 gives 92, which snaps to 90. The marks stand
    // at x 110, the middle of elements 20 wide from 100.
    QTest::newRow("column on the map screen")
        << Placements{{btn_zoomin, {20, 20, 100, 10}},
                      {btn_zoomout, {20, 20, 100, 50}},
                      {btn_center, {20, 10, 100, 110}}}
        << btn_center << QPoint(0, -18) << 0 << TElementRect{20, 10, 100, 90}
        << Distances{{false, 30, 50, 110}, {false, 70, 90, 110}};
}

// Follows the same course as snappingToGuides, but without guides: what attracts the element is
// the gap between its two neighbours.
void GuidesTest::equalSpacing()
{
    QFETCH(Placements, placements);
    QFETCH(PreviewControl, dragged);
    QFETCH(QPoint, delta);
    QFETCH(int, modifiers);
    QFETCH(TElementRect, expected);
    QFETCH(Distances, marks);

    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    editor.place(placements);
    QWidget* widget = form.previews().widget(dragged);
    // A control's parent is the screen panel it lies on, which selects the overlay that draws its
    // marks.
    const DistanceOverlay* overlay = editor.spacingOver(widget->parentWidget());
    const QPoint start = editor.at(widget, widget->rect().center());
    editor.press(start);
    editor.moveBy(start, delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.previews().rect(dragged), expected);
    QCOMPARE(overlay->distances(), marks);
    editor.release(start + delta);
    QCOMPARE(form.previews().rect(dragged), expected);
    QVERIFY(overlay->distances().empty());
}

// Takes one guide through its whole life with the mouse: pulled out of a ruler, moved, and dropped
// on a ruler to remove it. The steps build on each other, so their order matters.
void GuidesTest::draggedFromARulerMovedAndRemoved()
{
    Editor editor;
    QVERIFY(editor.active);
    TForm1& form = editor.form;
    form.viewMenu().showRulers->trigger();
    const Ruler* top = editor.ruler(form.Panel2, Qt::Horizontal);

    // Out of the map screen's top ruler, down to y 100 (the edge nearest the pointer).
    const QPoint onRuler = editor.at(top, QPoint(60, 8));
    editor.press(onRuler);
    editor.moveTo(editor.at(form.Panel2, QPoint(60, 40)));
    editor.moveTo(editor.at(form.Panel2, QPoint(60, 100)));
    editor.release(editor.at(form.Panel2, QPoint(60, 100)));
    QCOMPARE(form.guides().all(), (Guides{{Qt::Horizontal, 100}}));
    QVERIFY(form.viewMenu().removeGuides->isEnabled());

    // On the schematic screen, over whatever lies there, the guide is taken and moved.
    const QPoint onGuide = editor.at(form.Panel3, QPoint(30, 101));
    // The guide was made on the map screen and is taken here on the schematic one, as both show
    // the same list. The press is one pixel beside it, at 101 instead of 100, and still catches
    // it.
    editor.press(onGuide);
    editor.moveTo(editor.at(form.Panel3, QPoint(30, 130)));
    editor.release(editor.at(form.Panel3, QPoint(30, 130)));
    QCOMPARE(form.guides().all(), (Guides{{Qt::Horizontal, 130}}));
    // Neither creating nor moving a guide is an undo step.
    QCOMPARE(form.history().stack().count(), 0);

    // From the left ruler an upright guide; dragged back onto its ruler it is gone.
    const Ruler* left = editor.ruler(form.Panel3, Qt::Vertical);
    editor.press(editor.at(left, QPoint(8, 200)));
    editor.moveTo(editor.at(form.Panel3, QPoint(77, 200)));
    // Checked with the button still down: the new guide is in the list during the drag, not only
    // after release.
    QCOMPARE(form.guides().all(), (Guides{{Qt::Horizontal, 130}, {Qt::Vertical, 77}}));
    editor.moveTo(editor.at(left, QPoint(8, 200)));
    editor.release(editor.at(left, QPoint(8, 200)));
    QCOMPARE(form.guides().all(), (Guides{{Qt::Horizontal, 130}}));

    // The guide moved on the schematic screen is picked up on the map screen at its new place,
    // 130. Dropping the last one on the top ruler also disables the menu entry for removal.
    editor.press(editor.at(form.Panel2, QPoint(200, 130)));
    editor.moveTo(editor.at(top, QPoint(200, 4)));
    editor.release(editor.at(top, QPoint(200, 4)));
    QVERIFY(form.guides().all().empty());
    QVERIFY(!form.viewMenu().removeGuides->isEnabled());
}

void GuidesTest::addedByNumber()
{
    Editor editor;
    TForm1& form = editor.form;
    // Hidden beforehand, so that the later check can show that adding a guide turns them on again.
    form.guides().setShown(false);
    // The answer has to be in place before the action is triggered, because the dialog is modal
    // and the test cannot act on it from the next line.
    ModalAnswer<AddGuideDialog> upright([](AddGuideDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), u"Hilfslinie hinzufügen");
        QVERIFY(dialog.across()->isChecked());
        // The limit follows the direction: a guide across is placed along the height of 320, an
        // upright one along the width of 240.
        QCOMPARE(dialog.position()->maximum(), 320);
        dialog.upright()->click();
        QCOMPARE(dialog.position()->maximum(), 240);
        dialog.position()->setValue(120);
        QCOMPARE(dialog.position()->accessibleName(), u"Position: x 120");
        QCOMPARE(dialog.upright()->accessibleName(), u"Senkrecht, gewählt");
        dialog.accept();
    });
    form.viewMenu().addGuide->trigger();
    // The checks inside the answer run only if the dialog opens; this makes the test fail when it
    // does not.
    QVERIFY(upright.given());
    QCOMPARE(form.guides().all(), (Guides{{Qt::Vertical, 120}}));
    // Added, it shows.
    QVERIFY(form.guides().isShown());
    QVERIFY(form.viewMenu().showGuides->isChecked());

    // Rejecting the dialog must leave the list with the one guide added before.
    ModalAnswer<AddGuideDialog> cancelled([](AddGuideDialog& dialog) { dialog.reject(); });
    form.viewMenu().addGuide->trigger();
    QVERIFY(cancelled.given());
    QCOMPARE(form.guides().all(), (Guides{{Qt::Vertical, 120}}));
    QCOMPARE(form.history().stack().count(), 0);
}

// Separates hiding from removing: a hidden guide leaves active() but stays in all(), and showing
// brings it back without setting it anew.
void GuidesTest::removedAndHidden()
{
    Editor editor;
    TForm1& form = editor.form;
    form.guides().setAll({{Qt::Vertical, 10}, {Qt::Horizontal, 20}});
    form.viewMenu().showGuides->trigger();
    QVERIFY(!form.guides().isShown());
    QVERIFY(form.guides().active().empty());
    QCOMPARE(form.guides().all().size(), std::size_t{2});
    form.viewMenu().showGuides->trigger();
    QCOMPARE(form.guides().active().size(), std::size_t{2});
    form.viewMenu().removeGuides->trigger();
    QVERIFY(form.guides().all().empty());
    QVERIFY(!form.viewMenu().removeGuides->isEnabled());
}

// Supplies main() with the application object that initTestCase passes on as qApp.
QTEST_MAIN(GuidesTest)
#include "GuidesTest.moc"
