// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "app/RenderPreviews.h"
#include "gui/Unit1.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/form/BevelPanel.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/PushButton.h"
#include "gui/preview/EditorStatusBar.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/preview/ViewMenu.h"
#include "layout/SkinElements.h"
#include "widgets/TBI_Button.h"
#include "widgets/TRxSpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <array>

// Exercises the zoom of the main window from 100 % to 400 %, on an offscreen-sized desktop of 1800
// × 1100 that the expected numbers are worked out for. Each test builds its own form, sets a
// factor through zoom(), the menu, a shortcut or the wheel, and then compares geometry, clicks,
// drags, scroll positions or grabbed pictures with values stated in unzoomed screen pixels times
// the factor. At 400 % the page no longer fits, so the scrolling tests share a helper that waits
// for the maximised window and hands over its scroll area. Window moves and resizes may arrive
// late, so checks that depend on them poll, while the others compare at once.
Q_DECLARE_METATYPE(tarvilo::TElementRect)

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;
// The tables and the signal spy carry both types inside QVariant, from which QFETCH and value()
// take them back. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(PreviewControl)

namespace {

using Moves = QList<std::pair<PreviewControl, TElementRect>>;

// Both screens as the window shows them, side by side as RenderPreviews() draws them; the grid and
// the outlines, drawn by overlays beside the screen panels, are not part of it.
QImage shownPreviews(TForm1& form)
{
    // grab() paints a panel together with its child widgets, whether or not it is scrolled out of
    // view. Siblings lying over the panel are not painted, which is what keeps the overlays out.
    const QImage left = form.Panel3->grab().toImage();
    const QImage right = form.Panel2->grab().toImage();
    // The image starts out uninitialised, so the two panels have to cover it completely; they do
    // so as long as both are equally high. RGB32 has no alpha, which leaves just colours to
    // compare.
    QImage both(left.width() + right.width(), std::max(left.height(), right.height()),
                QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

// Every widget of the window with its geometry, by object path.
QMap<QString, QRect> geometries(const QWidget& window)
{
    // The key is the bare object name, so of several widgets sharing a name the last one visited
    // stays in the map. Unnamed widgets are left out.
    QMap<QString, QRect> result;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            result.insert(widget->objectName(), widget->geometry());
    }
    return result;
}

// Zooms the shown window to 400 %, which maximises it on the test's screen, and gives the scroll
// area that then frames the page; nullptr where the window did not come to be maximised.
QScrollArea* zoomedToFourHundred(TForm1& form)
{
    // At 400 % the page is 2106 × 1309, more than the 1800 × 1100 available, so this factor is the
    // one that maximises.
    form.zoom().setFactor(4);
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    // Maximising goes through the window system and its result comes in with later events.
    // qWaitFor() runs the event loop until the frame matches or its time is up; continuing earlier
    // would measure a viewport that still changes size.
    if (!QTest::qWaitFor([&] { return form.frameGeometry() == available; }))
        return nullptr;
    // The cast gives nullptr too if the central widget is not a scroll area, so callers check the
    // result with QVERIFY before they use it.
    return qobject_cast<QScrollArea*>(form.centralWidget());
}

// Where the widget stands in the view of the scrolling page.
QRect inView(const QWidget& widget, const QScrollArea& scroller)
{
    // mapTo() needs the viewport to be an ancestor of the widget. The result may be negative or
    // reach beyond the viewport when the widget is scrolled out of view, which is what callers
    // test for.
    return QRect(widget.mapTo(scroller.viewport(), QPoint()), widget.size());
}

// The page's widgets from lowest to highest.
QStringList stacking(const QWidget& page)
{
    // raise() and lower() move a widget to the end or the front of its parent's child list, so the
    // order of the direct children is their stacking order. Deeper descendants are left out
    // because they stack within their own parent.
    QStringList names;
    for (const QWidget* widget : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names << widget->objectName();
    return names;
}

} // namespace

// Qt Test runs initTestCase() once, then each other slot; where a slot has a partner ending in
// _data, that one fills the table first and the slot runs once per row. A failing check returns
// from the slot at once, so forms are kept on the stack to be destroyed on that path as well.
class ZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFitsThePage_data();
    void windowFitsThePage();
    void controlsScaledColumnMovesAlong_data();
    void controlsScaledColumnMovesAlong();
    void backToOriginalSizeAsBuilt();
    void backWhereItStood_data();
    void backWhereItStood();
    void grownWindowStaysOnScreen_data();
    void grownWindowStaysOnScreen();
    void clickAt300Percent_data();
    void clickAt300Percent();
    void pressMovedOffIsNoClickAt300Percent();
    void dragAt300Percent_data();
    void dragAt300Percent();
    void sameAsRenderedPicture_data();
    void sameAsRenderedPicture();
    void menu();
    void shortcutsStepTheFactor();
    void outlineFollowsZoom_data();
    void outlineFollowsZoom();
    void columnStaysInView_data();
    void columnStaysInView();
    void selectingRevealsTheElement_data();
    void selectingRevealsTheElement();
    void zoomingInRevealsTheActiveElement();
    void wheelKeepsThePixelUnderThePointer();
    void dragNearAnEdgeScrolls_data();
    void dragNearAnEdgeScrolls();
};

void ZoomTest::initTestCase()
{
    // The application is set up before any form is built, and the size check guards the whole
    // suite: 300 % needs 1618 × 985 plus the menu bar, 400 % needs 2106 × 1309. On another screen
    // the expectations about maximising and moving would not hold.
    SetUpApplication(*qApp);
    // The test's screen, from wide_screen.json: room for 300 %, not for 400 %.
    QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1800, 1100));
}

void ZoomTest::windowFitsThePage_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("100 %") << 1 << false;
    QTest::newRow("200 %") << 2 << false;
    QTest::newRow("300 %") << 3 << false;
    QTest::newRow("400 %, wider than the screen") << 4 << true;
}

void ZoomTest::windowFitsThePage()
{
    QFETCH(int, factor);
    QFETCH(bool, maximised);

    ShownWindow shown;
    TForm1& form = shown.form;
    // The factor is set on a window already shown, so this covers growing it in place.
    // outlineFollowsZoom() covers a factor set before showing.
    form.zoom().setFactor(factor);
    // The menu bar's height depends on font and style, so it is measured here rather than written
    // down as a number.
    const int menuBar = form.MainMenu1->height();
    // Just the two 244 × 324 screens grow; margins and the column between them keep their size.
    // They stand side by side, so the width gains 244 twice per step and the height 324 once: at
    // 200 % that is 642 + 488 = 1130 by 337 + 324 = 661.
    const QSize page(642 + 2 * 244 * (factor - 1), 337 + 324 * (factor - 1));
    // windowSizeFor() gives the size the page would need, also at 400 % where the screen cannot
    // hold it. It is therefore compared with the page and not with the window's real size.
    QCOMPARE(form.zoom().windowSizeFor(factor), page + QSize(0, menuBar));
    QCOMPARE(form.isMaximized(), maximised);
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    if (maximised)
        QTRY_COMPARE(form.frameGeometry(), available);
    else
        QTRY_COMPARE(form.size(), page + QSize(0, menuBar));
    QVERIFY(available.contains(form.frameGeometry()));
    // The minimum size keeps the scroll area from squeezing the zoomed page into its viewport, so
    // that scroll bars appear instead. At 100 % it has to be gone again.
    QCOMPARE(form.Panel1->minimumSize(), factor == 1 ? QSize(0, 0) : page);
    if (maximised) {
        const auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget());
        QVERIFY(scroller);
        // The range ends exactly where the page's right edge meets the viewport's. For example, a
        // viewport 1786 wide leaves 2106 - 1786 = 320 to scroll.
        QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                 page.width() - scroller->viewport()->width());
    }
}

void ZoomTest::controlsScaledColumnMovesAlong_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("200 %") << 2;
    QTest::newRow("300 %") << 3;
    QTest::newRow("400 %") << 4;
}

void ZoomTest::controlsScaledColumnMovesAlong()
{
    QFETCH(int, factor);

    // The form is never shown: positions and sizes have to be right as soon as setFactor()
    // returns, without waiting for events.
    TForm1 form;
    // The order is width, height, left, top, so this puts a 48 × 35 control at -30, 300. At 300 %
    // it has to stand at -90, 900 with a size of 144 × 105, so negative positions scale like the
    // others.
    form.previews().setRect(btn_route, {48, 35, -30, 300}); // partly off the screen
    form.zoom().setFactor(factor);

    for (const PreviewControl control : tarvilo::AllPreviewControls()) {
        const TElementRect rect = form.previews().rect(control);
        const QRect visible = QRect(rect.Left, rect.Top, rect.Width, rect.Height);
        QCOMPARE(form.previews().widget(control)->geometry(),
                 QRect(visible.topLeft() * factor, visible.size() * factor));
    }
    // Zooming changes the widgets but not the stored rectangle, which stays in unzoomed screen
    // pixels. If it were scaled too, each change of the factor would alter the layout itself.
    QCOMPARE(form.previews().rect(btn_route), (TElementRect{48, 35, -30, 300}));
    // The column and the right screen move by what the left screen gains: 244 at 200 %, 488 at 300
    // % and 732 at 400 %. At 300 % Panel2 thus starts at 391 + 488 = 879.
    const int shift = 244 * (factor - 1);
    QCOMPARE(form.Panel3->geometry(), QRect(10, 7, 244 * factor, 324 * factor));
    QCOMPARE(form.Panel2->geometry(), QRect(391 + shift, 8, 244 * factor, 324 * factor));
    // The picture's offset of -1, 1 within its parent scales as well, as do its 240 × 320 pixels.
    QCOMPARE(form.Image2->geometry(), QRect(-factor, factor, 240 * factor, 320 * factor));
    QCOMPARE(form.BI_Button1->geometry(), QRect(262 + shift, 210, 123, 35));
    QCOMPARE(form.Button3->geometry(), QRect(262 + shift, 267, 123, 19));
    QCOMPARE(form.GroupBox1->geometry(), QRect(260 + shift, 134, 125, 73));
    // geometry() is relative to the parent, so an unchanged value means that posx moves along with
    // its parent and gets no shift of its own. Adding the shift here too would move it twice.
    QCOMPARE(form.posx->geometry(), QRect(49, 21, 70, 21));
}

void ZoomTest::backToOriginalSizeAsBuilt()
{
    ShownWindow built;
    ShownWindow zoomed;
    QVERIFY(built.active && zoomed.active);
    // The focus is set before the round trip because the page changes its place in the widget tree
    // on the way, and such a change can cost a widget its focus.
    zoomed.form.posy->setFocus();
    // The order covers growing within the screen, growing into the maximised state, shrinking out
    // of it and the last step back to 100 %.
    for (const int factor : {3, 4, 2, 1})
        zoomed.form.zoom().setFactor(factor);

    // At 100 % the page is the central widget itself, while at larger factors a scroll area frames
    // it. The way back has to take the page out of that area again.
    QCOMPARE(zoomed.form.centralWidget(), zoomed.form.Panel1);
    // The untouched second window is the reference, so any drift left by the four steps shows up,
    // whatever the style's own sizes are.
    QTRY_COMPARE(geometries(zoomed.form), geometries(built.form));
    QCOMPARE(zoomed.form.size(), built.form.size());
    QVERIFY(zoomed.form.posy->hasFocus());
    QCOMPARE(shownPreviews(zoomed.form), shownPreviews(built.form));
}

void ZoomTest::backWhereItStood_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("factor");
    QTest::addColumn<QPoint>("movedByUser"); // at the factor; none when null
    QTest::addColumn<QPoint>("back");

    // At 200 % the window is 1130 wide: from 900 it would reach beyond the screen's 1800.
    QTest::newRow("moved onto the screen by the zoom")
        << QPoint(900, 500) << 2 << QPoint() << QPoint(900, 500);
    QTest::newRow("not moved by the zoom") << QPoint(50, 60) << 2 << QPoint() << QPoint(50, 60);
    QTest::newRow("maximised by the zoom") << QPoint(900, 500) << 4 << QPoint() << QPoint(900, 500);
    // A move by the user at the larger factor replaces the remembered position. At 100, 120 the
    // 1130 wide window ends at 1230, well on the screen, so nothing but the user moves it.
    QTest::newRow("moved by the user meanwhile")
        << QPoint(900, 500) << 2 << QPoint(100, 120) << QPoint(100, 120);
}

void ZoomTest::backWhereItStood()
{
    QFETCH(QPoint, start);
    QFETCH(int, factor);
    QFETCH(QPoint, movedByUser);
    QFETCH(QPoint, back);

    ShownWindow shown;
    TForm1& form = shown.form;
    form.move(start);
    // The move has to be completed before zooming, since the position at that moment is the one to
    // return to.
    QTRY_COMPARE(form.frameGeometry().topLeft(), start);
    form.zoom().setFactor(factor);
    // isNull() is true for 0, 0, so that point stands for no move and cannot serve as a target in
    // this table.
    if (!movedByUser.isNull()) {
        form.move(movedByUser);
        QTRY_COMPARE(form.frameGeometry().topLeft(), movedByUser);
    }
    form.zoom().setFactor(1);

    QTRY_COMPARE(form.frameGeometry().topLeft(), back);
    QCOMPARE(form.size(), form.zoom().windowSizeFor(1));
}

void ZoomTest::grownWindowStaysOnScreen_data()
{
    QTest::addColumn<bool>("barFirst");
    QTest::newRow("status bar, then 200 %") << true;
    QTest::newRow("200 %, then status bar") << false;
}

// A window left near the screen's bottom-right corner, grown by the zoom and the status bar, moves
// up and left by as much as keeps all of it on the screen, and shows the whole page.
void ZoomTest::grownWindowStaysOnScreen()
{
    QFETCH(bool, barFirst);

    ShownWindow shown;
    TForm1& form = shown.form;
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    // On a screen starting at 0, 0 this is 1799 - 700 = 1099 and 1099 - 420 = 679. The window at
    // 100 %, 642 wide, still fits there; at 200 % it would end near 2229, so it has to move left,
    // and up likewise.
    const QPoint start(available.right() - 700, available.bottom() - 420);
    form.move(start);
    QTRY_COMPARE(form.frameGeometry().topLeft(), start);
    QAction* bar = form.viewMenu().showStatusBar;
    QAction* zoomIn = form.viewMenu().zoomIn;
    // Both orders have to end the same: the command that comes second must allow for the room the
    // first has already taken.
    for (QAction* command : barFirst ? std::array{bar, zoomIn} : std::array{zoomIn, bar})
        command->trigger();

    QCOMPARE(form.zoom().factor(), 2);
    QVERIFY(!form.isMaximized());
    QTRY_COMPARE(form.size(), form.zoom().windowSizeFor(2) +
                                  QSize(0, form.editorStatusBar().sizeHint().height()));
    QTRY_VERIFY2(available.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1, %2 %3 × %4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    // Moved by no more than it takes.
    QCOMPARE(form.frameGeometry().bottomRight(), available.bottomRight());
    const auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget());
    QVERIFY(scroller);
    // A range of zero means that the viewport holds the whole page. If the status bar took its
    // height from the page instead of adding to the window, the vertical bar would get a range.
    QCOMPARE(scroller->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
}

void ZoomTest::clickAt300Percent_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("pixel");    // of the navigation screen
    QTest::addColumn<QPoint>("subPixel"); // which of its 3 × 3 window pixels is clicked
    QTest::addColumn<QString>("clicked");

    const QPoint first(0, 0);
    const QPoint last(2, 2);
    // The rows come in pairs around an edge: pixel 34 with sub-pixel 0 is window row 102, while
    // pixel 33 with sub-pixel 2 is row 101. Neighbouring window pixels thus have to reach
    // different controls, which shows any rounding error in the hit test.
    QTest::newRow("first row of zoomin, over center")
        << "Panel2" << QPoint(200, 34) << first << "btn_zoomin";
    QTest::newRow("center above it") << "Panel2" << QPoint(200, 33) << last << "btn_center";
    QTest::newRow("to above the overlap") << "Panel2" << QPoint(100, 265) << last << "btn_to";
    QTest::newRow("to's last row") << "Panel2" << QPoint(100, 267) << first << "btn_from";
    QTest::newRow("to1's last column") << "Panel3" << QPoint(239, 265) << last << "btn_to1";
    // Pixel 191 with sub-pixel 2 is window column 575, one short of 576 where pixel 192 begins. An
    // empty name means that no click at all is expected.
    QTest::newRow("left of zoomin") << "Panel2" << QPoint(191, 40) << last << "";
}

void ZoomTest::clickAt300Percent()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, subPixel);
    QFETCH(QString, clicked);

    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    form.zoom().setFactor(3);
    QSignalSpy clicks(&form.previews(), &PreviewControls::clicked);
    const auto* panel = form.findChild<QWidget*>(screen);
    // The click goes to the window and not to a chosen widget, so Qt itself finds the receiver.
    // Stacking, overlaps and whatever lies over the screens take part as they do for a real
    // pointer.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      panel->mapTo(&form, pixel * 3 + subPixel));
    QStringList received;
    for (const QList<QVariant>& click : clicks)
        received << QString::fromLatin1(
            tarvilo::ControlName(click.front().value<PreviewControl>()));
    // The whole list is compared, so a second click or one from a neighbour fails the test as much
    // as a missing one.
    QCOMPARE(received, clicked.isEmpty() ? QStringList() : QStringList{clicked});
}

void ZoomTest::pressMovedOffIsNoClickAt300Percent()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    form.zoom().setFactor(3);
    QSignalSpy clicks(&form.previews(), &PreviewControls::clicked);
    BiControl* north = form.previews().widget(btn_north);
    QWindow* window = form.windowHandle();
    // The control is 48 × 35 screen pixels, or 144 × 105 window pixels, so its last one is 143,
    // 104. One step to the right already leaves it.
    const QPoint inside = north->mapTo(&form, QPoint(3 * 47 + 2, 3 * 34 + 2)); // its last pixel
    const QPoint outside = inside + QPoint(1, 0);                              // birdview's first

    QTest::mousePress(window, Qt::LeftButton, {}, inside);
    QVERIFY(north->isDown());
    // Qt keeps sending moves to the widget that was pressed while the button is held, so north
    // learns that the pointer has left and shows itself released.
    QTest::mouseMove(window, outside);
    QVERIFY(!north->isDown());
    QTest::mouseRelease(window, Qt::LeftButton, {}, outside);
    // The spy covers all controls, so neither north, where the press began, nor birdview, where it
    // ended, may report a click.
    QVERIFY(clicks.isEmpty());
}

void ZoomTest::dragAt300Percent_data()
{
    QTest::addColumn<QPoint>("delta"); // in screen pixels; the pointer moves three times as far
    QTest::addColumn<TElementRect>("expected");

    // routeinfo, 57 × 62 at 183, 124 on the schematic screen.
    QTest::newRow("free") << QPoint(-20, -10) << TElementRect{57, 62, 163, 114};
    // 183 - 179 and 124 - 120 both give 4, close enough to snap to 0, 0; one pixel less of
    // movement gives 5, 5 and stays. The distance counts in screen pixels, so at 300 % it spans 12
    // window pixels.
    QTest::newRow("4 screen pixels from the corner: snaps")
        << QPoint(-179, -120) << TElementRect{57, 62, 0, 0};
    QTest::newRow("5 screen pixels from the corner: does not")
        << QPoint(-178, -119) << TElementRect{57, 62, 5, 5};
}

void ZoomTest::dragAt300Percent()
{
    QFETCH(QPoint, delta);
    QFETCH(TElementRect, expected);

    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    form.zoom().setFactor(3);
    QWindow* window = form.windowHandle();
    const BiControl* routeinfo = form.previews().widget(btn_routeinfo);
    const QPoint start = routeinfo->mapTo(&form, routeinfo->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The pointer travels in four steps as a hand would. For -20 the horizontal offsets are -15,
    // -30, -45 and -60, and the last step always equals the point of release.
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(window, start + delta * 3 * i / 4);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + delta * 3);

    QCOMPARE(form.previews().rect(btn_routeinfo), expected);
    // The stored rectangle and the widget are both checked: the drag has to land on whole screen
    // pixels, so the widget's place is an exact multiple of three.
    QCOMPARE(routeinfo->geometry(),
             QRect(expected.Left * 3, expected.Top * 3, expected.Width * 3, expected.Height * 3));
}

void ZoomTest::sameAsRenderedPicture_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<Moves>("moves");

    const Moves moved{{btn_zoomwin, {30, 200, 200, 100}},      // stretched over the map's edge
                      {BI_ImageButton17, {151, 20, -20, 150}}, // transparent, partly off
                      {btn_from1, {183, 20, 100, 310}},        // caption cut off at the bottom
                      {btn_routeinfo, {57, 62, 0, 0}}};        // glyph over the panel's top line
    QTest::newRow("100 %, defaults") << 1 << Moves{};
    QTest::newRow("300 %, defaults") << 3 << Moves{};
    QTest::newRow("100 %, moved") << 1 << moved;
    QTest::newRow("300 %, moved") << 3 << moved;
}

void ZoomTest::sameAsRenderedPicture()
{
    QFETCH(int, factor);
    QFETCH(Moves, moves);

    TForm1 rendered;
    ShownWindow shown;
    // Both forms get the same rectangles, but just the shown one is zoomed. The other stays at 100
    // % and RenderPreviews() is told the factor, so two separate ways of scaling are compared.
    for (const auto& [control, rect] : moves) {
        rendered.previews().setRect(control, rect);
        shown.form.previews().setRect(control, rect);
    }
    // The zoom comes after the moves, so it has to scale the changed rectangles and not the
    // defaults.
    shown.form.zoom().setFactor(factor);
    QCOMPARE(shownPreviews(shown.form), RenderPreviews(rendered, factor));
}

void ZoomTest::menu()
{
    TForm1 form;
    ViewMenu& view = form.viewMenu();
    QCOMPARE(view.title(), QStringLiteral("&Ansicht"));
    QCOMPARE(view.accessibleName(), QStringLiteral("Ansicht"));
    const QStringList texts{"Zoom &100 %", "Zoom &200 %", "Zoom &300 %", "Zoom &400 %"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view.zoomFactors[i]->text(), texts[i]);
        QVERIFY(view.zoomFactors[i]->isCheckable());
        // A new form stands at 100 %, so the first entry alone is checked. For the same reason
        // zooming out is disabled below.
        QCOMPARE(view.zoomFactors[i]->isChecked(), i == 0);
    }
    QCOMPARE(view.zoomIn->text(), QStringLiteral("Ver&größern"));
    QCOMPARE(view.zoomIn->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(view.zoomOut->text(), QStringLiteral("Ver&kleinern"));
    QCOMPARE(view.zoomOut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QCOMPARE(view.originalSize->text(), QStringLiteral("&Originalgröße"));
    QCOMPARE(view.originalSize->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QVERIFY(!view.zoomOut->isEnabled());

    view.zoomFactors[2]->trigger();
    QCOMPARE(form.zoom().factor(), 3);
    // Reaching the largest factor has to disable zooming in and move the check mark, so the
    // entries behave as one exclusive group.
    view.zoomFactors[3]->trigger();
    QCOMPARE(form.zoom().factor(), 4);
    QVERIFY(!view.zoomIn->isEnabled());
    QVERIFY(view.zoomFactors[3]->isChecked() && !view.zoomFactors[2]->isChecked());
}

void ZoomTest::shortcutsStepTheFactor()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    QWidget* focus = QApplication::focusWidget();
    // Key events need a receiver, and the shortcuts have to work from wherever the focus happens
    // to be, without the test setting it.
    QVERIFY(focus);
    QList<int> seen;
    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Plus,
          Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Minus, Qt::CTRL | Qt::Key_0}) {
        // The focus widget is looked up anew for each key, since a change of the factor rebuilds
        // the frame around the page and may move the focus.
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        seen << form.zoom().factor();
    }
    // The fourth Ctrl++ comes at the upper limit and leaves 4 as it is. Ctrl+- then steps down to
    // 3, and Ctrl+0 goes straight to 1.
    QCOMPARE(seen, (QList<int>{2, 3, 4, 4, 3, 1}));
    QVERIFY(form.viewMenu().zoomFactors[0]->isChecked());
}

void ZoomTest::outlineFollowsZoom_data()
{
    QTest::addColumn<int>("startFactor");      // as --zoom gives it, before the window shows
    QTest::addColumn<QStringList>("commands"); // shortcuts and entries of the menu, in turn
    QTest::addColumn<QString>("section");

    const QList<std::pair<const char*, QStringList>> ways{
        {"Ctrl++", {"Ctrl++"}},
        {"Ctrl++ twice, Ctrl+-", {"Ctrl++", "Ctrl++", "Ctrl+-"}},
        {"Ctrl++, Ctrl+0", {"Ctrl++", "Ctrl+0"}},
        {"Zoom 200 %", {"Zoom 200 %"}},
        {"Zoom 300 %", {"Zoom 300 %"}},
        {"Zoom 400 %", {"Zoom 400 %"}},
        {"Zoom 400 %, Zoom 100 %", {"Zoom 400 %", "Zoom 100 %"}},
    };
    // routeinfo stands on the schematic screen, zoomin on the map screen, to on both.
    for (const char* section : {"routeinfo", "zoomin", "to"}) {
        // Each section gets seven ways of zooming here plus two with a start factor below, 27 rows
        // in all. The section leads the row's name, because names have to tell the rows apart.
        for (const auto& [way, commands] : ways)
            QTest::newRow((QByteArray(section) + ", " + way).constData())
                << 1 << commands << section;
        QTest::addRow("%s, --zoom 3", section) << 3 << QStringList() << section;
        QTest::addRow("%s, --zoom 3, Ctrl+0", section) << 3 << QStringList{"Ctrl+0"} << section;
    }
}

void ZoomTest::outlineFollowsZoom()
{
    QFETCH(int, startFactor);
    QFETCH(QStringList, commands);
    QFETCH(QString, section);

    TForm1 form;
    form.zoom().setFactor(startFactor);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const tarvilo::TSkinElement* element = tarvilo::FindBySection(section.toStdString());
    // The selection is made before the commands run, so the outline already exists and has to
    // follow each change of the factor.
    form.btn_routeClick(tarvilo::ElementControls(*element).front());
    for (const QString& command : commands) {
        if (command.startsWith(u"Ctrl")) {
            const QKeyCombination keys = QKeySequence(command)[0];
            QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
            continue;
        }
        for (QAction* entry : form.viewMenu().zoomFactors) {
            // The mnemonic's ampersand is removed before comparing: "Zoom &200 %" matches the
            // command "Zoom 200 %".
            if (entry->text().remove(u'&') == command)
                entry->trigger();
        }
    }

    const QColor outline(255, 0, 255);
    const auto inWindow = [&form](const QWidget* widget) {
        return QRect(widget->mapTo(&form, QPoint()), widget->size());
    };
    int outlined = 0;
    for (const SelectionOverlay* overlay : form.editing().overlays()) {
        const BiControl* control = nullptr;
        for (const PreviewControl each : tarvilo::ElementControls(*element)) {
            // An element may have a control on each screen. The one whose parent is this overlay's
            // panel belongs to it; for routeinfo one overlay finds none and must show no
            // selection.
            if (form.previews().widget(each)->parentWidget() == overlay->screenPanel())
                control = form.previews().widget(each);
        }
        QCOMPARE(overlay->selection().has_value(), control != nullptr);
        if (!control)
            continue;
        ++outlined;
        // The outline runs just outside the control, where the window shows it.
        const QRect shown = inWindow(control);
        // The overlay is rendered alone onto a transparent image, so a coloured pixel can come
        // from nothing else. DrawChildren without the window background keeps untouched pixels
        // transparent, and the cast is needed because render() is not const.
        QImage drawn(overlay->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        const_cast<SelectionOverlay*>(overlay)->render(&drawn, QPoint(), QRegion(),
                                                       QWidget::DrawChildren);
        const QPoint origin = overlay->mapTo(&form, QPoint());
        // A quarter of the way along each side keeps clear of the handles at the corners and
        // middles. At a width of 114, the handles sit around 0, 57 and 114 and the probe is at 28.
        const int x = shown.left() + shown.width() / 4;
        const int y = shown.top() + shown.height() / 4;
        // QRect's right() and bottom() are the last pixels inside, so adding 1 gives the first
        // ones outside.
        for (const QPoint outside : {QPoint(x, shown.top() - 1), QPoint(x, shown.bottom() + 1),
                                     QPoint(shown.left() - 1, y), QPoint(shown.right() + 1, y)})
            QCOMPARE(drawn.pixelColor(outside - origin), outline);
        QCOMPARE(drawn.pixelColor(QPoint(x, y) - origin).alpha(), 0);
        // Each handle holds the corner or the middle of the side it moves.
        for (const SelectionHandle* handle : overlay->handles()) {
            const Qt::Edges edges = handle->edges();
            // A corner handle has one horizontal and one vertical edge set, a side handle just one
            // of them. The direction without an edge falls back to the middle, so a top handle is
            // expected at half the width.
            const int atX = edges & Qt::LeftEdge    ? shown.left()
                            : edges & Qt::RightEdge ? shown.left() + shown.width()
                                                    : shown.left() + shown.width() / 2;
            const int atY = edges & Qt::TopEdge      ? shown.top()
                            : edges & Qt::BottomEdge ? shown.top() + shown.height()
                                                     : shown.top() + shown.height() / 2;
            QVERIFY(handle->isVisible());
            QVERIFY(inWindow(handle).contains(QPoint(atX, atY)));
        }
    }
    // The loop alone would pass if an overlay were absent, so the count makes sure that each
    // control of the element was outlined.
    QCOMPARE(outlined, int(tarvilo::ElementControls(*element).size()));
}

void ZoomTest::columnStaysInView_data()
{
    QTest::addColumn<QSize>("window"); // empty: maximised for the zoom
    QTest::addColumn<bool>("right");   // scrolled to the right end, else the left
    QTest::addColumn<bool>("bottom");  // scrolled to the bottom, else the top
    QTest::addColumn<bool>("covers");  // the column has to cover a screen to stay in view

    // At 400 % the column's usual place is 262 + 732 = 994. A window 1800 wide shows it at either
    // end of the scroll range, but one 700 wide shows it at neither, so there the column has to
    // leave its place and cover a screen.
    const QSize narrow(700, 500);
    QTest::newRow("maximised, top left") << QSize() << false << false << false;
    QTest::newRow("maximised, bottom") << QSize() << false << true << false;
    QTest::newRow("maximised, bottom right") << QSize() << true << true << false;
    QTest::newRow("narrow, top left") << narrow << false << false << true;
    QTest::newRow("narrow, bottom right") << narrow << true << true << true;
    QTest::newRow("just the column, bottom") << QSize(400, 380) << false << true << true;
}

void ZoomTest::columnStaysInView()
{
    QFETCH(QSize, window);
    QFETCH(bool, right);
    QFETCH(bool, bottom);
    QFETCH(bool, covers);

    ShownWindow built;
    ShownWindow shown;
    TForm1& form = shown.form;
    QWidget* page = form.BI_Button1->parentWidget();
    QScrollArea* scroller = zoomedToFourHundred(form);
    QVERIFY(scroller);
    if (!window.isEmpty()) {
        // Leaving the maximised state keeps the factor at 4, so the small window scrolls over the
        // large page.
        form.showNormal();
        form.resize(window);
        QTRY_COMPARE(form.size(), window);
    }
    for (auto [bar, end] : {std::pair{scroller->horizontalScrollBar(), right},
                            std::pair{scroller->verticalScrollBar(), bottom}}) {
        // Without a range, both ends would be the same position and the row would test nothing.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(end ? bar->maximum() : 0);
    }

    // Every widget of the column can be seen and clicked where it stands.
    const QRect visible = scroller->viewport()->rect();
    const auto* backdrop = page->findChild<QWidget*>(QStringLiteral("ColumnBackdrop"));
    QVERIFY(backdrop);
    QCOMPARE(backdrop->isVisible(), covers);
    // Just the horizontal place decides whether the column covers a screen. Moving down to follow
    // vertical scrolling keeps x at 994 and needs no backdrop.
    QCOMPARE(form.BI_Button1->x() != 262 + 3 * 244, covers);
    for (QWidget* part : {static_cast<QWidget*>(form.BI_Button1),
                          static_cast<QWidget*>(form.Button2), static_cast<QWidget*>(form.Button3),
                          static_cast<QWidget*>(form.posx), static_cast<QWidget*>(form.hoehe)}) {
        const QRect inViewport = inView(*part, *scroller);
        QVERIFY2(visible.contains(inViewport), qPrintable(part->objectName()));
        const QPoint middle = scroller->viewport()->mapTo(&form, inViewport.center());
        // childAt() gives the innermost widget, which may be a child inside a spin box, so a
        // descendant of the part counts as a hit too. Anything lying over the part would be
        // returned instead and fail the check.
        QWidget* hit = form.childAt(middle);
        QVERIFY2(hit == part || part->isAncestorOf(hit), qPrintable(part->objectName()));
    }
    // The screens scroll: the page stands where the scroll bars put it.
    QCOMPARE(form.Panel1->pos(), -QPoint(scroller->horizontalScrollBar()->value(),
                                         scroller->verticalScrollBar()->value()));

    form.zoom().setFactor(1);
    QTRY_COMPARE(geometries(form), geometries(built.form));
    // Covering a screen needs the column above it in the stacking order. Geometry alone would not
    // show an order left changed, so it is compared as well.
    QCOMPARE(stacking(*page), stacking(*built.form.BI_Button1->parentWidget()));
}

void ZoomTest::selectingRevealsTheElement_data()
{
    QTest::addColumn<PreviewControl>("selected");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("selectedSeen"); // the selected control itself, after

    // Scrolled to the bottom right at 400 %: route, at the map screen's top, is out of view;
    // zoomin, below it, can still be seen in part; menu1, at the schematic screen's left edge, is
    // out of view, but menu of the map screen can be seen.
    QTest::newRow("out of view") << btn_route << true << true;
    QTest::newRow("seen in part") << btn_zoomin << false << true;
    QTest::newRow("a pair seen on the other screen") << btn_menu1 << false << false;
}

void ZoomTest::selectingRevealsTheElement()
{
    QFETCH(PreviewControl, selected);
    QFETCH(bool, scrolls);
    QFETCH(bool, selectedSeen);

    ShownWindow shown;
    TForm1& form = shown.form;
    QScrollArea* scroller = zoomedToFourHundred(form);
    QVERIFY(scroller);
    const auto scrolled = [scroller] {
        return QPoint(scroller->horizontalScrollBar()->value(),
                      scroller->verticalScrollBar()->value());
    };
    // Both bars go to their ends to give each row the same view, and the position is read
    // afterwards as the reference.
    for (QScrollBar* bar : {scroller->horizontalScrollBar(), scroller->verticalScrollBar()})
        bar->setValue(bar->maximum());
    const QPoint before = scrolled();

    form.btn_routeClick(selected);
    QCOMPARE(scrolled() != before, scrolls);
    const auto seen = [&form, scroller](PreviewControl control) {
        // Overlapping the viewport is enough to count as seen. That is why zoomin, partly visible,
        // must not cause any scrolling.
        return inView(*form.previews().widget(control), *scroller)
            .intersects(scroller->viewport()->rect());
    };
    QCOMPARE(seen(selected), selectedSeen);
    // The rule across all rows is that at least one control of the selected element can be seen,
    // not necessarily the one selected. For menu1 its partner on the map screen meets it.
    QVERIFY(std::ranges::any_of(tarvilo::ElementControls(*tarvilo::FindByControl(selected)), seen));
}

void ZoomTest::zoomingInRevealsTheActiveElement()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    // zoomin stands at the map screen's right edge, beyond the view's right edge at 400 %.
    form.btn_routeClick(btn_zoomin);
    QScrollArea* scroller = zoomedToFourHundred(form);
    QVERIFY(scroller);
    const BiControl* zoomin = form.previews().widget(btn_zoomin);
    QTRY_VERIFY(scroller->viewport()->rect().contains(inView(*zoomin, *scroller)));
}

void ZoomTest::wheelKeepsThePixelUnderThePointer()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    // Maximised beforehand, the window keeps its frame from 300 % to 400 %, so the same global
    // point can be compared before and after the wheel turn.
    form.showMaximized();
    form.zoom().setFactor(3);
    QTRY_COMPARE(form.frameGeometry(), QApplication::primaryScreen()->availableGeometry());
    // Pixel 100, 70 of the schematic screen: at 300 % the page fits, at 400 % it scrolls far
    // enough to keep the pixel under the pointer.
    const QPoint pixel(100, 70);
    // Adding 1, 1 aims at the middle of the pixel's 3 × 3 block, so a deviation of one window
    // pixel stays within the same screen pixel.
    const QPoint global = form.Panel3->mapToGlobal(pixel * 3 + QPoint(1, 1));
    QWidget* under = form.childAt(form.mapFromGlobal(global));
    QVERIFY(under);
    QWheelEvent turn(under->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(),
                     QPoint(0, QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers at once to the widget under the pointer, so the new factor can be read
    // right after it. One step with Ctrl held has to raise it by exactly one.
    QApplication::sendEvent(under, &turn);

    QCOMPARE(form.zoom().factor(), 4);
    const auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget());
    QVERIFY(scroller);
    QVERIFY(scroller->horizontalScrollBar()->value() > 0);
    // Dividing a QPoint rounds to the nearest whole number, so window columns 398 to 401 all count
    // as pixel 100. The scroll position may thus be off by a little but not by a screen pixel.
    QCOMPARE(form.Panel3->mapFromGlobal(global) / 4, pixel);
}

void ZoomTest::dragNearAnEdgeScrolls_data()
{
    QTest::addColumn<PreviewControl>("dragged");
    QTest::addColumn<Qt::Edge>("edge"); // where the pointer goes, 4 pixels inside the view
    QTest::addColumn<bool>("drags");    // else the press is held there, moved by a pixel

    QTest::newRow("down to the bottom") << btn_routeinfo << Qt::BottomEdge << true;
    QTest::newRow("left to the left, scrolled right") << btn_routeinfo << Qt::LeftEdge << true;
    QTest::newRow("held at the bottom") << btn_to1 << Qt::BottomEdge << false;
}

void ZoomTest::dragNearAnEdgeScrolls()
{
    QFETCH(PreviewControl, dragged);
    QFETCH(Qt::Edge, edge);
    QFETCH(bool, drags);

    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    QScrollArea* scroller = zoomedToFourHundred(form);
    QVERIFY(scroller);
    QScrollBar* bar =
        edge == Qt::LeftEdge ? scroller->horizontalScrollBar() : scroller->verticalScrollBar();
    // The bar starts at the end away from the edge being tested, so there is room to scroll: at
    // its maximum for the left edge, at 0 for the bottom.
    bar->setValue(edge == Qt::LeftEdge ? bar->maximum() : 0);
    const int scrolledBefore = bar->value();
    const TElementRect before = form.previews().rect(dragged);

    QWindow* window = form.windowHandle();
    const BiControl* control = form.previews().widget(dragged);
    const QRect view(scroller->viewport()->mapTo(&form, QPoint()), scroller->viewport()->size());
    const QRect shownRect(control->mapTo(&form, QPoint()), control->size());
    // For the held case the press itself already lies 4 pixels above the view's lower edge. Being
    // near an edge must not scroll by itself; it takes a real drag.
    const QPoint start =
        drags ? shownRect.center() : QPoint(shownRect.center().x(), view.bottom() - 4);
    const QPoint end = !drags                 ? start + QPoint(1, 0)
                       : edge == Qt::LeftEdge ? QPoint(view.left() + 4, start.y())
                                              : QPoint(start.x(), view.bottom() - 4);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(window, start + (end - start) * i / 4);
    // The pointer rests near the edge while the event loop runs, so the scrolling has to go on
    // without further mouse moves.
    QTest::qWait(300);
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    const int scrolledAtRelease = bar->value();
    // Once the button is up nothing may scroll any more. The bar is read right at the release and
    // again after this wait.
    QTest::qWait(100);

    QCOMPARE(bar->value(), scrolledAtRelease);
    const TElementRect after = form.previews().rect(dragged);
    if (!drags) {
        QCOMPARE(scrolledAtRelease, scrolledBefore);
        QCOMPARE(after, before);
        return;
    }
    // The element followed the pointer over the page that scrolled beneath it.
    QVERIFY(edge == Qt::LeftEdge ? scrolledAtRelease < scrolledBefore
                                 : scrolledAtRelease > scrolledBefore);
    // The pointer holds the element where it took it, give or take the snapping's 4 pixels.
    const QPoint held = end - control->mapTo(&form, QPoint());
    const QPoint taken = start - shownRect.topLeft();
    // Snapping may shift the element by up to 4 screen pixels, which are 16 window pixels at 400
    // %.
    QVERIFY2(std::abs(held.x() - taken.x()) <= 4 * 4 && std::abs(held.y() - taken.y()) <= 4 * 4,
             qPrintable(QStringLiteral("taken at %1, %2, held at %3, %4")
                            .arg(taken.x())
                            .arg(taken.y())
                            .arg(held.x())
                            .arg(held.y())));
}

// The macro supplies main() with a QApplication, which widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
