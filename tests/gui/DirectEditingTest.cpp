// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/DirectEditing.h"

#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/GestureGeometry.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/PushButton.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "layout/SaturatedInt32.h"
#include "widgets/BiControl.h"
#include "widgets/TRxSpinEdit.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <limits>
#include <vector>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
// The lower limit for values in a layout, kept apart from Min: nudgingSaturates() expects an
// element to stop here and not at Min.
constexpr std::int32_t Least = tarvilo::LeastLayoutValue;

// One reported edit, held by value so that the tests can look at it after the gesture has ended.
// The section name identifies the element, even where two controls show it.
struct Edit
{
    QString section;
    TElementRect before;
    TElementRect after;
};

using Guides = std::vector<GuideLine>;

// The window after start, handled with the mouse through its screen as a user would; it records
// every edit that the direct editing reports.
struct Editor : ShownWindow
{
    // The connected lambda captures this, so an Editor must stay where it was constructed. Tests
    // create a fresh one each, so edits starts empty and counts just what that test caused.
    Editor()
    {
        QObject::connect(&form.editing(), &DirectEditing::elementEdited,
                         [this](const tarvilo::TSkinElement& element, const TElementRect& before,
                                const TElementRect& after) {
                             edits.push_back({QString::fromLatin1(element.Section), before, after});
                         });
    }

    // The window point of the point on the widget.
    QPoint at(const QWidget* widget, QPoint point) const { return widget->mapTo(&form, point); }

    // Takes the centre of the control as it stands now. After place() or a drag, call it again,
    // since an earlier point no longer follows the control.
    QPoint middle(PreviewControl control)
    {
        const QWidget* widget = form.previews().widget(control);
        return at(widget, widget->rect().center());
    }

    // The overlay must have a handle for exactly these edges: one edge for a side, two for a
    // corner.
    QPoint handle(PreviewControl control, Qt::Edges edges)
    {
        const QWidget* widget = overlayOf(control)->handle(edges);
        return at(widget, widget->rect().center());
    }

    // Each screen panel has its own overlay, and a control is matched to it through its parent
    // panel. The result is null where no overlay belongs to that panel; callers here dereference
    // it unchecked, so they must pass controls that lie on a covered screen.
    const SelectionOverlay* overlayOf(PreviewControl control)
    {
        for (const SelectionOverlay* overlay : form.editing().overlays()) {
            if (overlay->screenPanel() == form.previews().widget(control)->parentWidget())
                return overlay;
        }
        return nullptr;
    }

    // The event goes to the window and not to a widget, so Qt finds the receiver under the point
    // as it does for a real pointer. That matters where handles lie over controls.
    void press(QPoint point) { QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, point); }

    // Moves the held pointer from point by delta in four steps.
    void moveBy(QPoint point, QPoint delta, Qt::KeyboardModifiers modifiers = {})
    {
        // Each position is reckoned from the starting point, and multiplying before dividing makes
        // the last step land exactly on point + delta. A delta of 25 gives 6, 13, 19 and 25, as
        // QPoint rounds to the nearest whole number.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseEvent(QTest::MouseMove, form.windowHandle(), Qt::NoButton, modifiers,
                              point + delta * i / 4);
    }

    void release(QPoint point)
    {
        // The release carries no modifiers, even after moves made with Ctrl or Shift, so a result
        // reached with them has to outlast it.
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, point);
    }

    // A whole gesture with nothing checked on the way. Tests that look at the state while the
    // button is held call press(), moveBy() and release() themselves.
    void drag(QPoint point, QPoint delta, Qt::KeyboardModifiers modifiers = {})
    {
        press(point);
        moveBy(point, delta, modifiers);
        release(point + delta);
    }

    TElementRect rect(PreviewControl control) { return form.previews().rect(control); }

    // Sets the rectangle directly on the preview, past the direct editing, so it adds nothing to
    // edits. nudging() relies on this when it counts two edits for two keys despite two
    // placements. The control must belong to a known element.
    void place(PreviewControl control, const TElementRect& rect)
    {
        tarvilo::ApplyRect(form.previews(), *tarvilo::FindByControl(control), rect);
    }

    QStringList fieldTexts() const
    {
        // The order is width, height, left, top, the same as in texts() and in TElementRect, so
        // the lists can be compared directly.
        return {form.breite->text(), form.hoehe->text(), form.posx->text(), form.posy->text()};
    }

    std::vector<Edit> edits;
};

QStringList texts(const TElementRect& r)
{
    return {QString::number(r.Width), QString::number(r.Height), QString::number(r.Left),
            QString::number(r.Top)};
}

// Where routeinfo stands at the start. Its right edge is at 183 + 57 = 240, the right edge of the
// screen, and its bottom edge at 124 + 62 = 186; the resizing and snapping rows are worked out
// from these.
const TElementRect RouteInfo{57, 62, 183, 124};

} // namespace

// Lets a list of guide lines be a column of the snapping rows.
Q_DECLARE_METATYPE(Guides)

class DirectEditingTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once before the other slots, so the application is set up before the first
    // window is created.
    void initTestCase() { SetUpApplication(*qApp); }
    void outlineFollowsTheSelection();
    void clickOrDrag_data();
    void clickOrDrag();
    void dragMovesBothControlsOfAPair();
    void dragKeepsInsideTheScreen_data();
    void dragKeepsInsideTheScreen();
    void resizeByHandle_data();
    void resizeByHandle();
    void clickOnAHandleSelectsWhatLiesBeneath();
    void snapping_data();
    void snapping();
    void ctrlCountsAtOnce();
    void escapeCancels_data();
    void escapeCancels();
    void nudging_data();
    void nudging();
    void nudgingSaturates();
    void geometryAtTheLimits_data();
    void geometryAtTheLimits();
    void elementMenuSelects();
    void nextAndPreviousElement();
    void menuStandsBeforeInfo();
    void zoomScalesTheMapping();
};

void DirectEditingTest::outlineFollowsTheSelection()
{
    Editor editor;
    QVERIFY(editor.active);
    for (const SelectionOverlay* overlay : editor.form.editing().overlays())
        QVERIFY(!overlay->selection());

    // The element "to" has a control on each of two screens. A click on one of them must outline
    // both.
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_to1));
    for (const PreviewControl control : {btn_to, btn_to1}) {
        const SelectionOverlay* overlay = editor.overlayOf(control);
        QCOMPARE(overlay->selection(), std::optional(TElementRect{183, 20, 57, 248}));
        QVERIFY(!overlay->showsMarker());
        // An element with an area is shown by its handles and not by the marker. The handles
        // refuse the focus, so that using one does not take it away from the field being edited.
        for (const SelectionHandle* handle : overlay->handles())
            QVERIFY(handle->isVisible() && handle->focusPolicy() == Qt::NoFocus);
    }

    // Applied values move the outline; without area the element is marked at the edge.
    editor.form.breite->setValue(0);
    // Changing the field alone is not enough: set_value() applies the four fields to the selected
    // element, and the outline follows.
    editor.form.set_value();
    QCOMPARE(editor.overlayOf(btn_to)->selection(), std::optional(TElementRect{0, 20, 57, 248}));
    QVERIFY(editor.overlayOf(btn_to)->showsMarker());
    QVERIFY(!editor.overlayOf(btn_to)->handle(Qt::LeftEdge)->isVisible());

    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_zoomin));
    // The previous selection must vanish from the other screen as well, although the new element
    // lies on a different one.
    QVERIFY(!editor.overlayOf(btn_to1)->selection());
    QCOMPARE(editor.overlayOf(btn_zoomin)->selection(),
             std::optional(TElementRect{48, 35, 192, 34}));
}

void DirectEditingTest::clickOrDrag_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<TElementRect>("expected");

    // The distance depends on the platform and its settings, so the rows are derived from it. The
    // examples here assume 10.
    const int distance = QApplication::startDragDistance();
    QTest::newRow("one short of the drag distance: a click")
        << QPoint(0, distance - 1) << TElementRect{48, 35, 48, 0};
    // The distance is the sum of both axes, not the longer one. With 10, the point is (5, -4), and
    // 5 + 4 = 9 is still a click.
    QTest::newRow("diagonally short of it")
        << QPoint(distance / 2, -(distance - 1) / 2) << TElementRect{48, 35, 48, 0};
    QTest::newRow("the drag distance: a move")
        << QPoint(0, distance) << TElementRect{48, 35, 48, distance};
    // These drags are made without Ctrl, so snapping is on. The offsets must end where no line
    // pulls the element away, or the expected position would differ.
    QTest::newRow("beyond it") << QPoint(0, 25) << TElementRect{48, 35, 48, 25};
}

void DirectEditingTest::clickOrDrag()
{
    QFETCH(QPoint, delta);
    QFETCH(TElementRect, expected);

    Editor editor;
    QVERIFY(editor.active);
    editor.form.posx->setFocus();
    const QPoint start = editor.middle(btn_pan);
    editor.press(start);
    editor.moveBy(start, delta);
    // The expectation itself tells the two cases apart: a rectangle equal to the starting one
    // means that the gesture counts as a click.
    const bool moves = expected != TElementRect{48, 35, 48, 0};
    if (moves) {
        // Selected as by a click, with the live rectangle in the fields while the button is held.
        QCOMPARE(active_element, "pan");
        QCOMPARE(editor.form.lbl_element->text(), "pan");
        QCOMPARE(editor.fieldTexts(), texts(expected));
    }
    editor.release(start + delta);

    // A click and a move both end with the element selected. The button must not stay pressed, and
    // the focus stays in the field that had it.
    QCOMPARE(active_element, "pan");
    QCOMPARE(editor.rect(btn_pan), expected);
    QCOMPARE(editor.fieldTexts(), texts(expected));
    QVERIFY(!editor.form.previews().widget(btn_pan)->isDown());
    QCOMPARE(QApplication::focusWidget(), editor.form.posx);
    // A gesture is reported once, at its end, although the pointer moved in four steps; a click
    // reports nothing.
    QCOMPARE(editor.edits.size(), moves ? 1U : 0U);
    if (moves) {
        QCOMPARE(editor.edits[0].section, "pan");
        QCOMPARE(editor.edits[0].before, (TElementRect{48, 35, 48, 0}));
        QCOMPARE(editor.edits[0].after, expected);
    }
}

void DirectEditingTest::dragMovesBothControlsOfAPair()
{
    Editor editor;
    QVERIFY(editor.active);
    // Ctrl switches snapping off, so the result is plain arithmetic: 57 - 30 = 27 and 248 - 50 =
    // 198.
    editor.drag(editor.middle(btn_to1), QPoint(-30, -50), Qt::ControlModifier);
    const TElementRect moved{183, 20, 27, 198};
    QCOMPARE(editor.rect(btn_to1), moved);
    QCOMPARE(editor.rect(btn_to), moved);
    QCOMPARE(active_element, "to");
    QCOMPARE(editor.overlayOf(btn_to)->selection(), std::optional(moved));
    // The pair counts as one element, so there is one edit and not one for each control.
    QCOMPARE(editor.edits.size(), 1U);
}

// The map screen is 240 wide and 320 high. A dragged element stops with its edge on the screen's
// edge, for each axis by itself, and Ctrl does not lift this limit.
void DirectEditingTest::dragKeepsInsideTheScreen_data()
{
    QTest::addColumn<TElementRect>("start");
    QTest::addColumn<QPoint>("grip"); // where on the map screen the element is taken
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<TElementRect>("expected");

    const TElementRect zoomin{48, 35, 192, 34};
    const QPoint middle(216, 51);
    QTest::newRow("left edge") << zoomin << middle << QPoint(-400, 0)
                               << TElementRect{48, 35, 0, 34};
    // The element ends at 192 + 48 = 240 from the start, so there is no room to the right.
    QTest::newRow("right edge") << zoomin << middle << QPoint(400, 0) << zoomin;
    QTest::newRow("top edge") << zoomin << middle << QPoint(0, -400)
                              << TElementRect{48, 35, 192, 0};
    // The top stops at 320 - 35 = 285, while the left edge moves freely to 192 - 100 = 92.
    QTest::newRow("bottom edge") << zoomin << middle << QPoint(-100, 400)
                                 << TElementRect{48, 35, 92, 285};
    const TElementRect outside{48, 35, -30, 100};
    // An element that starts outside is not pulled in by force: it follows the pointer inwards,
    // here from -30 to 20, but goes no further out than it was.
    QTest::newRow("outside, brought in")
        << outside << QPoint(9, 110) << QPoint(50, 0) << TElementRect{48, 35, 20, 100};
    QTest::newRow("outside, no further out")
        << outside << QPoint(9, 110) << QPoint(-100, 0) << outside;
}

void DirectEditingTest::dragKeepsInsideTheScreen()
{
    QFETCH(TElementRect, start);
    QFETCH(QPoint, grip);
    QFETCH(QPoint, delta);
    QFETCH(TElementRect, expected);

    Editor editor;
    QVERIFY(editor.active);
    editor.place(btn_zoomin, start);
    // The grip is given on the panel because the centre of an element at -30 with a width of 48 is
    // at -6, off the screen. Point 9 lies in the 18 columns that still show.
    editor.drag(editor.at(editor.form.Panel2, grip), delta, Qt::ControlModifier);
    QCOMPARE(editor.rect(btn_zoomin), expected);
    QCOMPARE(active_element, "zoomin");
}

void DirectEditingTest::resizeByHandle_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<TElementRect>("expected");

    // From 57 × 62 at 183, 124, dragging the left edge by -20 gives left 163 and width 77, while
    // the same drag on the right edge gives width 37 and leaves the left alone. The top and bottom
    // edges act likewise with -15.
    const QPoint delta(-20, -15);
    QTest::newRow("top left") << int(Qt::LeftEdge | Qt::TopEdge) << delta
                              << TElementRect{77, 77, 163, 109};
    QTest::newRow("top") << int(Qt::TopEdge) << delta << TElementRect{57, 77, 183, 109};
    QTest::newRow("top right") << int(Qt::RightEdge | Qt::TopEdge) << delta
                               << TElementRect{37, 77, 183, 109};
    QTest::newRow("right") << int(Qt::RightEdge) << delta << TElementRect{37, 62, 183, 124};
    QTest::newRow("bottom right") << int(Qt::RightEdge | Qt::BottomEdge) << delta
                                  << TElementRect{37, 47, 183, 124};
    QTest::newRow("bottom") << int(Qt::BottomEdge) << delta << TElementRect{57, 47, 183, 124};
    QTest::newRow("bottom left") << int(Qt::LeftEdge | Qt::BottomEdge) << delta
                                 << TElementRect{77, 47, 163, 124};
    QTest::newRow("left") << int(Qt::LeftEdge) << delta << TElementRect{77, 62, 163, 124};
    // The width would be 57 - 100 = -43. It stops at 1, and the opposite edge stays at 183, so the
    // element neither turns over nor shifts.
    QTest::newRow("right, past the left edge: 1 wide")
        << int(Qt::RightEdge) << QPoint(-100, 0) << TElementRect{1, 62, 183, 124};
    // The bottom edge stays at 186, so the top stops one pixel above it, at 185.
    QTest::newRow("top, past the bottom: 1 high")
        << int(Qt::TopEdge) << QPoint(0, 200) << TElementRect{57, 1, 183, 185};
    // The right edge is on the screen's edge already, so the width stays 57. The top stops at 0,
    // which makes the height 186.
    QTest::newRow("top right, out of the screen: stops at its edges")
        << int(Qt::RightEdge | Qt::TopEdge) << QPoint(50, -200) << TElementRect{57, 186, 183, 0};
}

void DirectEditingTest::resizeByHandle()
{
    QFETCH(int, edges);
    QFETCH(QPoint, delta);
    QFETCH(TElementRect, expected);

    Editor editor;
    QVERIFY(editor.active);
    // The handles appear with the selection, so a click has to come before the grip can be read.
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_routeinfo));
    const QPoint grip = editor.handle(btn_routeinfo, Qt::Edges(edges));
    editor.press(grip);
    editor.moveBy(grip, delta, Qt::ControlModifier);
    QCOMPARE(editor.fieldTexts(), texts(expected));
    editor.release(grip + delta);

    QCOMPARE(editor.rect(btn_routeinfo), expected);
    QCOMPARE(active_element, "routeinfo");
    // The selecting click before the gesture adds no edit of its own.
    QCOMPARE(editor.edits.size(), 1U);
    QCOMPARE(editor.edits[0].before, RouteInfo);
    QCOMPARE(editor.edits[0].after, expected);
}

void DirectEditingTest::clickOnAHandleSelectsWhatLiesBeneath()
{
    Editor editor;
    QVERIFY(editor.active);
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_zoomin));
    // The top left handle reaches two pixels out of zoomin, into birdview.
    const QWidget* handle = editor.overlayOf(btn_zoomin)->handle(Qt::LeftEdge | Qt::TopEdge);
    // The handle starts at 190, 32, and birdview covers 144 to 191 across and 0 to 34 down, so its
    // own control lies under that point. A press on a handle that does not become a drag is passed
    // on as a click there.
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.at(handle, {0, 0}));
    QCOMPARE(active_element, "birdview");
    QCOMPARE(editor.fieldTexts(), (QStringList{"48", "35", "144", "0"}));
    QCOMPARE(editor.rect(btn_zoomin), (TElementRect{48, 35, 192, 34}));
    QVERIFY(editor.edits.empty());
}

void DirectEditingTest::snapping_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<TElementRect>("expected");
    // The lines that the moved element rests on, checked while the button is held. The first row
    // ends at 3, 4, is pulled to 0, 0 and so rests on one line for each axis.
    QTest::addColumn<Guides>("guides");

    // routeinfo, 57 × 62 at 183, 124 on the schematic screen.
    QTest::newRow("screen edges") << QPoint(-180, -120) << 0 << TElementRect{57, 62, 0, 0}
                                  << Guides{{Qt::Vertical, 0}, {Qt::Horizontal, 0}};
    // The left edge comes to 183 - 60 = 123 and is pulled to the centre line at 120. The top comes
    // to 24, where nothing is near enough to pull it.
    QTest::newRow("screen centre line")
        << QPoint(-60, -100) << 0 << TElementRect{57, 62, 120, 24} << Guides{{Qt::Vertical, 120}};
    // The bottom edge comes to 91 + 62 = 153 and is pulled to 156, which puts the top at 94. The
    // guide at 183 shows although the element did not move sideways, because it rests on that
    // line.
    QTest::newRow("another element's edge: schematic2's top")
        << QPoint(0, -33) << 0 << TElementRect{57, 62, 183, 94}
        << Guides{{Qt::Vertical, 183}, {Qt::Horizontal, 156}};
    QTest::newRow("off with Ctrl")
        << QPoint(-180, -120) << int(Qt::ControlModifier) << TElementRect{57, 62, 3, 4} << Guides{};
    // The longer part of the movement, 60 against 20, decides the axis, so the top stays at 124.
    // Snapping still works along the free axis, from 123 to 120.
    QTest::newRow("Shift keeps to one axis")
        << QPoint(-60, -20) << int(Qt::ShiftModifier) << TElementRect{57, 62, 120, 124}
        << Guides{{Qt::Vertical, 120}, {Qt::Horizontal, 186}};
    // Here 60 down the screen outweighs 15 across, so the left edge stays at 183 and the top goes
    // to 64 without being pulled.
    QTest::newRow("Shift and Ctrl")
        << QPoint(-15, -60) << int(Qt::ShiftModifier | Qt::ControlModifier)
        << TElementRect{57, 62, 183, 64} << Guides{};
}

void DirectEditingTest::snapping()
{
    QFETCH(QPoint, delta);
    QFETCH(int, modifiers);
    QFETCH(TElementRect, expected);
    QFETCH(Guides, guides);

    Editor editor;
    QVERIFY(editor.active);
    const QPoint start = editor.middle(btn_routeinfo);
    editor.press(start);
    editor.moveBy(start, delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.rect(btn_routeinfo), expected);
    QCOMPARE(editor.overlayOf(btn_routeinfo)->guides(), guides);
    editor.release(start + delta);
    // The release comes without modifiers, yet in the row with Ctrl the element must stay at 3, 4
    // and not jump to 0, 0. The guides disappear with the end of the gesture.
    QCOMPARE(editor.rect(btn_routeinfo), expected);
    QVERIFY(editor.overlayOf(btn_routeinfo)->guides().empty());
}

void DirectEditingTest::ctrlCountsAtOnce()
{
    Editor editor;
    QVERIFY(editor.active);
    const QPoint start = editor.middle(btn_routeinfo);
    editor.press(start);
    editor.moveBy(start, QPoint(-180, -120));
    QCOMPARE(editor.rect(btn_routeinfo), (TElementRect{57, 62, 0, 0}));

    // The pointer does not move, so the key alone must make the gesture work out its rectangle
    // again, from the snapped 0, 0 to the plain 3, 4. It is sent to a button that has no part in
    // the drag.
    QTest::keyPress(editor.form.Button3, Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(editor.rect(btn_routeinfo), (TElementRect{57, 62, 3, 4}));
    QVERIFY(editor.overlayOf(btn_routeinfo)->guides().empty());
    QTest::keyRelease(editor.form.Button3, Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(editor.rect(btn_routeinfo), (TElementRect{57, 62, 0, 0}));
    editor.release(start + QPoint(-180, -120));
    // Switching snapping off and on belongs to the same gesture and is not reported separately.
    QCOMPARE(editor.edits.size(), 1U);
}

void DirectEditingTest::escapeCancels_data()
{
    QTest::addColumn<int>("edges"); // none: a move

    QTest::newRow("move") << 0;
    QTest::newRow("resize") << int(Qt::BottomEdge | Qt::RightEdge);
}

void DirectEditingTest::escapeCancels()
{
    QFETCH(int, edges);

    Editor editor;
    QVERIFY(editor.active);
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_routeinfo));
    // The focus is in a value field, so Escape reaches a widget that handles keys itself and must
    // cancel the gesture all the same.
    editor.form.hoehe->setFocus();
    // Without edges the element is taken by its middle and moved, otherwise by the handle and
    // resized.
    const QPoint grip =
        edges ? editor.handle(btn_routeinfo, Qt::Edges(edges)) : editor.middle(btn_routeinfo);
    editor.press(grip);
    editor.moveBy(grip, QPoint(-30, -30));
    // Makes sure that the gesture has changed something; otherwise the checks after Escape would
    // pass without any cancelling.
    QVERIFY(editor.rect(btn_routeinfo) != RouteInfo);

    QTest::keyClick(editor.form.hoehe, Qt::Key_Escape);
    QCOMPARE(editor.rect(btn_routeinfo), RouteInfo);
    QCOMPARE(editor.fieldTexts(), texts(RouteInfo));
    QVERIFY(editor.overlayOf(btn_routeinfo)->guides().empty());

    // The rest of the gesture does nothing, and its release is no click.
    editor.moveBy(grip, QPoint(-50, -10));
    editor.release(grip + QPoint(-50, -10));
    QCOMPARE(editor.rect(btn_routeinfo), RouteInfo);
    QCOMPARE(active_element, "routeinfo");
    // A cancelled gesture reports nothing, not even an edit that leads back to the start.
    QVERIFY(editor.edits.empty());
    QCOMPARE(QApplication::focusWidget(), editor.form.hoehe);
}

void DirectEditingTest::nudging_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<TElementRect>("expected");

    const int alt = Qt::AltModifier;
    const int altShift = Qt::AltModifier | Qt::ShiftModifier;
    QTest::newRow("left 1") << int(Qt::Key_Left) << alt << TElementRect{48, 35, 191, 34};
    QTest::newRow("right 1") << int(Qt::Key_Right) << alt << TElementRect{48, 35, 193, 34};
    QTest::newRow("up 1") << int(Qt::Key_Up) << alt << TElementRect{48, 35, 192, 33};
    QTest::newRow("down 1") << int(Qt::Key_Down) << alt << TElementRect{48, 35, 192, 35};
    QTest::newRow("left 10") << int(Qt::Key_Left) << altShift << TElementRect{48, 35, 182, 34};
    // Keys are not held inside the screen as a drag is: from 202 the element reaches to 250, past
    // the edge at 240.
    QTest::newRow("right 10") << int(Qt::Key_Right) << altShift << TElementRect{48, 35, 202, 34};
    QTest::newRow("up 10") << int(Qt::Key_Up) << altShift << TElementRect{48, 35, 192, 24};
    QTest::newRow("down 10") << int(Qt::Key_Down) << altShift << TElementRect{48, 35, 192, 44};
}

void DirectEditingTest::nudging()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(TElementRect, expected);

    Editor editor;
    QVERIFY(editor.active);
    // Without a selection the keys move nothing.
    QTest::keyClick(editor.form.Button3, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.rect(btn_zoomin), (TElementRect{48, 35, 192, 34}));

    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_zoomin));
    // The keys must work both in a value field, which uses arrow keys itself, and on a button, and
    // must leave the focus where it is.
    for (QWidget* focus : std::initializer_list<QWidget*>{editor.form.posy, editor.form.Button2}) {
        editor.place(btn_zoomin, {48, 35, 192, 34});
        // A stale 7 is put in the field for the left edge. The texts can match only if the nudge
        // starts from the element's rectangle and then writes the fields anew.
        editor.form.posx->setValue(7);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(editor.rect(btn_zoomin), expected);
        QCOMPARE(editor.fieldTexts(), texts(expected));
        QCOMPARE(QApplication::focusWidget(), focus);
    }
    // One edit for each pass of the loop. The key pressed without a selection reported none.
    QCOMPARE(editor.edits.size(), 2U);
    QCOMPARE(editor.edits[1].after, expected);
}

void DirectEditingTest::nudgingSaturates()
{
    Editor editor;
    QVERIFY(editor.active);
    // Selected through the code and not by a click, which works wherever the element stands.
    editor.form.editing().select(*tarvilo::FindBySection("menu"));
    // The element is 5 short of the upper limit and 3 short of the lower one, so steps of 10 would
    // pass both. Each must stop at its limit and not wrap around to the other sign.
    editor.place(btn_menu, {Max, Least, Max - 5, Least + 3});
    QTest::keyClick(editor.form.Button3, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(editor.form.Button3, Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    // -2147483648 is no limit: the layout file would read it back as 0.
    const TElementRect limit{Max, Least, Max, Least};
    QCOMPARE(editor.rect(btn_menu), limit);
    QCOMPARE(editor.rect(btn_menu1), limit);
    QCOMPARE(editor.fieldTexts(), texts(limit));
    // At the limit a nudge changes nothing and reports nothing.
    QTest::keyClick(editor.form.Button3, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(editor.rect(btn_menu), limit);
    QCOMPARE(editor.edits.size(), 2U);
}

// These rows call for sums that do not fit into 32 bits. Where the movement would leave the range,
// the rectangle stays as it is.
void DirectEditingTest::geometryAtTheLimits_data()
{
    QTest::addColumn<TElementRect>("start");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<TElementRect>("expected");

    // Wider than the 32-bit range can reach across, partly on the screen.
    const TElementRect wide{Max, 35, -2147483000, 100};
    // The right edge is at -2147483000 + 2147483647 = 647, so the element covers the whole width
    // of the screen, and a plain move by 50 is possible in both directions.
    QTest::newRow("wide element moved right")
        << wide << 0 << QPoint(50, 0) << TElementRect{Max, 35, -2147482950, 100};
    QTest::newRow("wide element moved left")
        << wide << 0 << QPoint(-50, 0) << TElementRect{Max, 35, -2147483050, 100};
    // The left edge would come to -2147485000, below the 32-bit range, and the width is at its
    // maximum already.
    QTest::newRow("wide element's left edge out of the range")
        << wide << int(Qt::LeftEdge) << QPoint(-2000, 0) << TElementRect{Max, 35, -2147483000, 100};
    QTest::newRow("far below, moved down: stays")
        << TElementRect{10, 10, 0, Max} << 0 << QPoint(0, 1000) << TElementRect{10, 10, 0, Max};
    // Far off the screen, a move towards it counts in full and does not jump to the nearest place
    // inside.
    QTest::newRow("far below, moved up") << TElementRect{10, 10, 0, Max} << 0 << QPoint(0, -1000)
                                         << TElementRect{10, 10, 0, Max - 1000};
    QTest::newRow("right edge at the limit, widened")
        << TElementRect{Max, 10, 0, 0} << int(Qt::RightEdge) << QPoint(1000, 0)
        << TElementRect{Max, 10, 0, 0};
    QTest::newRow("left edge far left, widened to the left")
        << TElementRect{10, 10, Least, 0} << int(Qt::LeftEdge) << QPoint(-1000, 0)
        << TElementRect{10, 10, Least, 0};
}

void DirectEditingTest::geometryAtTheLimits()
{
    QFETCH(TElementRect, start);
    QFETCH(int, edges);
    QFETCH(QPoint, delta);
    QFETCH(TElementRect, expected);

    // Two of the lines lie at the ends of the range, so the distance from an edge to a line can
    // reach 4294967295, more than 32 bits hold. The geometry is called directly because no pointer
    // could reach such places.
    const SnapLines lines{{0, 120, 240, Max, Min}, {0, 160, 320, Max, Min}};
    QCOMPARE(gestureStep(start, Qt::Edges(edges), delta, &lines, false).rect, expected);
}

void DirectEditingTest::elementMenuSelects()
{
    Editor editor;
    QVERIFY(editor.active);
    // Neither element can be clicked now: zoomin has no width, and route lies at -1000, wholly
    // outside the screen. The menu must still select them.
    editor.place(btn_zoomin, {0, 35, 192, 34});
    editor.place(btn_route, {48, 35, -1000, 0});
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_pan));

    ElementMenu& menu = editor.form.editing().menu();
    QCOMPARE(menu.title(), "&Element");
    // The entries stand in the order of SkinElements. The numbers below rest on it: 0 is route, 1
    // is pan and 5 is zoomin.
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i)
        QCOMPARE(menu.elementAction(i)->text(),
                 QLatin1StringView(tarvilo::SkinElements[i].Section));
    QVERIFY(menu.elementAction(1)->isChecked());

    menu.elementAction(5)->trigger();
    QCOMPARE(active_element, "zoomin");
    QCOMPARE(editor.form.lbl_element->text(), "zoomin");
    QCOMPARE(editor.fieldTexts(), (QStringList{"0", "35", "192", "34"}));
    QVERIFY(editor.overlayOf(btn_zoomin)->showsMarker());
    // The check mark moves with the selection, so the former entry has to lose it.
    QVERIFY(menu.elementAction(5)->isChecked() && !menu.elementAction(1)->isChecked());

    menu.elementAction(0)->trigger();
    QCOMPARE(active_element, "route");
    QCOMPARE(editor.fieldTexts(), (QStringList{"48", "35", "-1000", "0"}));
    QVERIFY(editor.overlayOf(btn_route)->showsMarker());
    // Selected again, it can be brought back with the keys.
    QTest::keyClick(editor.form.Button3, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(editor.rect(btn_route), (TElementRect{48, 35, -990, 0}));
    // The one edit comes from the key; selecting through the menu reports nothing.
    QVERIFY(editor.edits.size() == 1);
}

void DirectEditingTest::nextAndPreviousElement()
{
    Editor editor;
    QVERIFY(editor.active);
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(editor.form.Button3, key, Qt::AltModifier);
        return active_element;
    };
    // With nothing selected, going back starts at the last element. Going forward from there wraps
    // around to the first one.
    QCOMPARE(press(Qt::Key_PageUp), "nextinfo");
    QCOMPARE(press(Qt::Key_PageDown), "route");
    QCOMPARE(press(Qt::Key_PageDown), "pan");
    QCOMPARE(press(Qt::Key_PageUp), "route");
    QCOMPARE(editor.fieldTexts(), (QStringList{"48", "35", "0", "0"}));
    QCOMPARE(editor.form.lbl_element->text(), "route");
    QCOMPARE(QApplication::focusWidget(), editor.form.Button3);

    // In a value field, where Bild↓ alone steps the value.
    editor.form.posy->setFocus();
    QTest::keyClick(editor.form.posy, Qt::Key_PageDown, Qt::AltModifier);
    QCOMPARE(active_element, "pan");
    // The last text is still 0, the top of pan, so the field did not take the key as a step of its
    // own value.
    QCOMPARE(editor.fieldTexts(), (QStringList{"48", "35", "48", "0"}));
    QCOMPARE(QApplication::focusWidget(), editor.form.posy);
}

void DirectEditingTest::menuStandsBeforeInfo()
{
    TForm1 form;
    const QList<QAction*> bar = form.MainMenu1->actions();
    // "&Ansicht" stands between it and "&Info".
    QCOMPARE(bar.indexOf(form.editing().menu().menuAction()), bar.indexOf(form.Info1) - 2);
    QCOMPARE(bar.indexOf(form.Datei1->menuAction()), 0);
}

void DirectEditingTest::zoomScalesTheMapping()
{
    Editor editor;
    QVERIFY(editor.active);
    QTest::mouseClick(editor.form.windowHandle(), Qt::LeftButton, {}, editor.middle(btn_pan));
    ScreenMapping& mapping = editor.form.editing().mapping();
    mapping.setZoom(2);
    QCOMPARE(mapping.toScreen({5, 7}), QPoint(2, 3));
    // Negative points are rounded down and not towards zero: -1 / 2 becomes -1. Otherwise the
    // pixels on both sides of the screen's edge would map to the same 0.
    QCOMPARE(mapping.toScreen({-1, -4}), QPoint(-1, -2));
    QCOMPARE(mapping.toWidget(TElementRect{48, 35, 48, 0}), QRect(96, 0, 96, 70));
    // The left edge is exact, at -1000 × 2 = -2000, but the right edge is cut off at Reach, since
    // twice the width would not fit into an int.
    QCOMPARE(mapping.toWidget(TElementRect{Max, 1, -1000, 0}),
             QRect(-2000, 0, 2000 + ScreenMapping::Reach, 2));
    // The handles are 5 × 5 screen pixels at every zoom, the top left one centred on the corner.
    const QWidget* handle = editor.overlayOf(btn_pan)->handle(Qt::LeftEdge | Qt::TopEdge);
    QCOMPARE(handle->size(), QSize(10, 10));
    // The corner is at 96, 0 in widget pixels, and the handle covers 91 to 100 across and -5 to 4
    // down. Its size is even, so QRect::center() gives the pixel just before the corner, 95 and
    // -1.
    QCOMPARE(editor.overlayOf(btn_pan)->mapFromParent(handle->geometry().center()), QPoint(95, -1));
}

// Creates the QApplication that widgets need and that initTestCase() sets up through qApp.
QTEST_MAIN(DirectEditingTest)
#include "DirectEditingTest.moc"
