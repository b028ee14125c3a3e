// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/ArrangeMenu.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/PreviewContextMenu.h"
#include "gui/editing/SelectionCommands.h"
#include "gui/editing/StepNames.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/selection/ElementSelection.h"
#include "layout/Arrangement.h"
#include "widgets/BiControl.h"
#include "widgets/TRxSpinEdit.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <limits>

using tarvilo::ArrangeCommand;
using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

namespace {

// The largest coordinate, used to place elements at the edge of the 32-bit range.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// A rectangle an element is given before the test, by its section.
struct Placed
{
    QString section;
    // The initialisers give width, height, left and top in this order: {48, 35, 100, 40} is 48
    // wide and 35 high at 100, 40.
    TElementRect rect;
};
using Placement = QList<Placed>;

// The name has to be that of an existing section, since the result of the search is dereferenced
// unchecked.
const tarvilo::TSkinElement& element(const QString& section)
{
    return *tarvilo::FindBySection(section.toStdString());
}

// Takes the name of a control, as "btn_pan", and not that of a section, as "pan". An unknown name
// is not allowed here either.
PreviewControl control(const QString& name)
{
    return *tarvilo::ControlByName(name.toStdString());
}

// The shown window, handled with the mouse and the keyboard as a user would.
struct Selector : ShownWindow
{
    // Worked out anew at each call, so it stays right after an element was moved. The point is in
    // window coordinates, which the mouse events below need.
    QPoint middle(PreviewControl each)
    {
        const QWidget* widget = form.previews().widget(each);
        return widget->mapTo(&form, widget->rect().center());
    }

    // The window point of the screen pixel on a screen panel (at 100 %).
    QPoint onScreen(const QWidget* screen, QPoint pixel) { return screen->mapTo(&form, pixel); }

    // The event goes to the window, so Qt itself finds what lies under the pointer, overlays
    // included.
    void click(PreviewControl each, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, modifiers, middle(each));
    }

    // Clicks each control of the script, named as "btn_to", after "+" with Shift and after "^"
    // with Ctrl.
    void clickAll(const QStringList& script)
    {
        // The step is a copy, because the sign in front is cut off before the name is looked up:
        // "+btn_zoomin" becomes btn_zoomin with Shift.
        for (QString step : script) {
            Qt::KeyboardModifiers modifiers;
            if (step.startsWith(u'+'))
                modifiers = Qt::ShiftModifier;
            else if (step.startsWith(u'^'))
                modifiers = Qt::ControlModifier;
            if (modifiers)
                step.remove(0, 1);
            click(control(step), modifiers);
        }
    }

    // The modifiers of the press and release are separate from those of the moves, so a test can
    // press plainly, which leaves the selection alone, and hold Ctrl only while dragging.
    void drag(QPoint from, QPoint delta, Qt::KeyboardModifiers pressed = {},
              Qt::KeyboardModifiers moving = {})
    {
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, pressed, from);
        // Several moves make it a drag as by hand. The last of them lands exactly on from + delta,
        // the point of the release.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseEvent(QTest::MouseMove, form.windowHandle(), Qt::NoButton, moving,
                              from + delta * i / 4);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, pressed, from + delta);
    }

    // Presses at the point of the window and moves the held button by delta in four steps, then
    // releases it. As the second press of a double-click, the press comes at once after a click
    // there, with Qt's double-click sequence; else the two are far apart in time.
    void pressTwiceAndDrag(QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers,
                           bool doubleClick)
    {
        QWindow* window = form.windowHandle();
        if (doubleClick) {
            using QTestPrivate::qtestMouseButtons;
            for (const QEvent::Type type :
                 {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress}) {
                // QTest's record of the held buttons is kept up by hand, because the events are
                // sent past its own functions. The moves and the release that follow rely on it.
                qtestMouseButtons.setFlag(Qt::LeftButton, type == QEvent::MouseButtonPress);
                // The timestamp grows by one per event, so the second press falls well within the
                // double-click interval.
                qt_handleMouseEvent(window, at, window->mapToGlobal(at), qtestMouseButtons,
                                    Qt::LeftButton, type, modifiers, ++QTest::lastMouseTimestamp);
            }
            // Lets the window handle the presses before the drag goes on.
            QApplication::processEvents();
        } else {
            QTest::mouseClick(window, Qt::LeftButton, modifiers, at);
            QTest::mousePress(window, Qt::LeftButton, modifiers, at);
        }
        for (int i = 1; i <= 4; ++i)
            QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, modifiers,
                              at + delta * i / 4);
        QTest::mouseRelease(window, Qt::LeftButton, modifiers, at + delta);
    }

    // Every element's rectangle and the selection, active one last.
    QStringList state()
    {
        // Texts are gathered so that two states can be compared as lists and a difference shows
        // the element it belongs to.
        QStringList all;
        for (const tarvilo::TSkinElement& each : tarvilo::SkinElements) {
            const TElementRect r = tarvilo::CurrentRect(form.previews(), each);
            all << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(QString::fromLatin1(each.Section))
                       .arg(r.Width)
                       .arg(r.Height)
                       .arg(r.Left)
                       .arg(r.Top);
        }
        return all << selected() << activeSection();
    }

    // Sets the rectangles directly, without mouse or fields. Tests that count the undo steps take
    // their count after this call.
    void place(const Placement& placement)
    {
        for (const Placed& each : placement)
            tarvilo::ApplyRect(form.previews(), element(each.section), each.rect);
    }

    // The last section becomes the active one, so the list must not be empty.
    void select(const QStringList& sections)
    {
        std::vector<const tarvilo::TSkinElement*> elements;
        for (const QString& section : sections)
            elements.push_back(&element(section));
        form.selection().select(elements, elements.back(), false);
    }

    QStringList selected()
    {
        QStringList sections;
        for (const tarvilo::TSkinElement* each : form.selection().elements())
            sections << QString::fromLatin1(each->Section);
        return sections;
    }

    // Empty if no element is active.
    QString activeSection()
    {
        const tarvilo::TSkinElement* each = form.selection().active();
        return each ? QString::fromLatin1(each->Section) : QString();
    }

    TElementRect rect(const QString& section)
    {
        return tarvilo::CurrentRect(form.previews(), element(section));
    }

    // Takes only the sections and their order from the argument and reads the rectangles as they
    // now are, so the result can be compared directly with a placement.
    Placement rects(const Placement& like)
    {
        Placement now;
        for (const Placed& each : like)
            now.append({each.section, rect(each.section)});
        return now;
    }

    // The count before a command is also the index of the step the command adds, which is how the
    // tests find that step's text.
    int steps() { return form.history().stack().count(); }

    QAction* arrangeAction(ArrangeCommand command)
    {
        return form.selectionCommands().arrangeMenu().commandAction(command);
    }

    // In the order width, height, left and top, the same as in an element's rectangle.
    QStringList fieldTexts() const
    {
        return {form.breite->text(), form.hoehe->text(), form.posx->text(), form.posy->text()};
    }
};

// Reads every entry of the window's menus through the accessibility interface, as a screen
// reader does that has gone through the menu bar before the context menu opens.
void readMenus(const TForm1& form, const QMenu& skipped)
{
    for (QMenu* menu : form.findChildren<QMenu*>()) {
        // The context menu and its submenus are left out, as they are to open without having been
        // read before.
        if (menu == &skipped || skipped.isAncestorOf(menu))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        // The rectangle itself is dropped; having been asked for it is what matters.
        for (int i = 0; i < face->childCount(); ++i)
            face->child(i)->rect();
    }
}

// Checks through the accessibility interface that every entry of the open menu is reported as
// showing and placed inside the menu, where assistive tools look for it.
void entriesShowInside(QMenu& menu)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    // A failed check ends only this function. The calling test is marked as failed but goes on
    // behind the call.
    QVERIFY(face);
    const QRect area = face->rect();
    QVERIFY(!area.isEmpty());
    // With no entries the loop would have nothing to check and would pass.
    QVERIFY(face->childCount() > 0);
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* entry = face->child(i);
        if (entry->role() == QAccessible::Separator)
            continue;
        const QString name = entry->text(QAccessible::Name);
        QVERIFY2(!entry->state().invisible, qPrintable(name));
        QVERIFY2(area.contains(entry->rect()),
                 qPrintable(QStringLiteral("%1 at %2, %3 outside the menu at %4, %5")
                                .arg(name)
                                .arg(entry->rect().x())
                                .arg(entry->rect().y())
                                .arg(area.x())
                                .arg(area.y())));
    }
}

// The comparison of whole placements in QCOMPARE and with != needs this.
bool operator==(const Placed& a, const Placed& b)
{
    return a.section == b.section && a.rect == b.rect;
}

} // namespace

namespace QTest {

// Shows width, height, left and top behind the section when a comparison fails. QTest frees the
// text, so it has to be a copy made by qstrdup.
template <> char* toString(const Placed& placed)
{
    const TElementRect& r = placed.rect;
    return qstrdup(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(placed.section)
                       .arg(r.Width)
                       .arg(r.Height)
                       .arg(r.Left)
                       .arg(r.Top)
                       .toUtf8()
                       .constData());
}

} // namespace QTest

// Lets the test data carry both types in their columns.
Q_DECLARE_METATYPE(Placement)
Q_DECLARE_METATYPE(ArrangeCommand)

class MultiSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void clicks_data();
    void clicks();
    void frame_data();
    void frame();
    void menuEntries();
    void keysStayWithTheFields();
    void outlines();
    void groupDrag_data();
    void groupDrag();
    void escapeCancelsAGroupDrag();
    void groupNudge();
    void arrange_data();
    void arrange();
    void arrangeNeedsEnough();
    void arrangeStepNames();
    void contextMenu_data();
    void contextMenu();
    void contextMenuCommands();
    void secondPressOfADoubleClick_data();
    void secondPressOfADoubleClick();
};

void MultiSelectionTest::clicks_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("active");

    QTest::newRow("plain") << QStringList{"btn_to"} << QStringList{"to"} << "to";
    QTest::newRow("shift adds") << QStringList{"btn_to", "+btn_zoomin"}
                                << QStringList{"to", "zoomin"} << "zoomin";
    QTest::newRow("ctrl adds") << QStringList{"btn_to", "^btn_zoomin"}
                               << QStringList{"to", "zoomin"} << "zoomin";
    // Both buttons belong to the same element, so the second click takes out what the first
    // selected and nothing is left.
    QTest::newRow("either control of a pair")
        << QStringList{"btn_menu", "+btn_menu1"} << QStringList{} << "";
    QTest::newRow("both screens") << QStringList{"btn_routeinfo", "+btn_pan", "^btn_schematic"}
                                  << QStringList{"routeinfo", "pan", "schematic"} << "schematic";
    // The second click on pan takes it out again. Of the two left, zoomin came in last and becomes
    // active.
    QTest::newRow("active taken out: the one added before")
        << QStringList{"btn_to", "+btn_zoomin", "+btn_pan", "+btn_pan"}
        << QStringList{"to", "zoomin"} << "zoomin";
    // Taking out an element that is not active leaves the active one as it is.
    QTest::newRow("another taken out")
        << QStringList{"btn_to", "+btn_zoomin", "+btn_to"} << QStringList{"zoomin"} << "zoomin";
    QTest::newRow("plain click after several")
        << QStringList{"btn_to", "+btn_zoomin", "btn_pan"} << QStringList{"pan"} << "pan";
    // The button belongs to no element, so a click on it with Shift changes nothing.
    QTest::newRow("no element") << QStringList{"btn_to", "+BI_ImageButton19"} << QStringList{"to"}
                                << "to";
}

void MultiSelectionTest::clicks()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, selected);
    QFETCH(QString, active);
    Selector editor;
    QVERIFY(editor.active);
    // Remembered to show at the end that clicking in the preview does not take the focus from
    // where it was.
    const QWidget* focus = QApplication::focusWidget();

    editor.clickAll(script);

    // The selection keeps the order in which elements came in.
    QCOMPARE(editor.selected(), selected);
    QCOMPARE(editor.activeSection(), active);
    // The row of dashes is what the label and active_element hold while nothing is active.
    const QString named = active.isEmpty() ? QStringLiteral("- - - - - - - -") : active;
    QCOMPARE(active_element, named);
    QCOMPARE(editor.form.lbl_element->text(), named);
    // The fields are compared only if there is an active element whose numbers they could show.
    if (!active.isEmpty()) {
        const TElementRect r = editor.rect(active);
        QCOMPARE(editor.fieldTexts(),
                 (QStringList{QString::number(r.Width), QString::number(r.Height),
                              QString::number(r.Left), QString::number(r.Top)}));
    }
    QCOMPARE(QApplication::focusWidget(), focus);
}

void MultiSelectionTest::frame_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("active");

    // A spot of the map screen with no element under it, from which a frame can be drawn.
    const QPoint spot(100, 100);
    const QPoint toZoomin(200, 50);
    QTest::newRow("one") << "Panel2" << spot << toZoomin << false << QStringList{}
                         << QStringList{"zoomin"} << "zoomin";
    QTest::newRow("two, the nearest active")
        << "Panel2" << QPoint(10, 200) << QPoint(100, 260) << false << QStringList{}
        << QStringList{"distance", "to"} << "distance";
    // Touches the same two elements from the other side. The order of the selection stays, but the
    // active one changes with the direction.
    QTest::newRow("drawn upwards") << "Panel2" << QPoint(110, 230) << QPoint(20, 250) << false
                                   << QStringList{} << QStringList{"distance", "to"} << "to";
    QTest::newRow("schematic screen")
        << "Panel3" << QPoint(150, 150) << QPoint(200, 200) << false << QStringList{}
        << QStringList{"routeinfo", "nextinfo"} << "routeinfo";
    QTest::newRow("replaces") << "Panel2" << spot << toZoomin << false << QStringList{"pan"}
                              << QStringList{"zoomin"} << "zoomin";
    QTest::newRow("shift adds") << "Panel2" << spot << toZoomin << true << QStringList{"pan"}
                                << QStringList{"pan", "zoomin"} << "zoomin";
    // The frame touches only zoomin, which is already selected, so pan stays active although the
    // frame did not reach it.
    QTest::newRow("shift over the selected keeps the active")
        << "Panel2" << spot << toZoomin << true << QStringList{"zoomin", "pan"}
        << QStringList{"zoomin", "pan"} << "pan";
    // A frame without Shift replaces the selection even if it catches nothing, and so clears it.
    QTest::newRow("nothing touched") << "Panel2" << QPoint(20, 60) << QPoint(120, 200) << false
                                     << QStringList{"pan"} << QStringList{} << "";
    // Press and release on the same point draw no frame, so the selection stays, unlike in the row
    // before.
    QTest::newRow("no move") << "Panel2" << spot << spot << false << QStringList{"pan"}
                             << QStringList{"pan"} << "pan";
}

void MultiSelectionTest::frame()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, shift);
    QFETCH(QStringList, before);
    QFETCH(QStringList, selected);
    QFETCH(QString, active);
    Selector editor;
    QVERIFY(editor.active);
    // An empty list cannot be passed to select, which needs a last element.
    if (!before.isEmpty())
        editor.select(before);
    const QWidget* panel = editor.form.findChild<QWidget*>(screen);

    // The points of the rows are pixels of the panel. Only the start has to be mapped to the
    // window, as the distance is the same in both at 100 %.
    editor.drag(editor.onScreen(panel, from), to - from,
                shift ? Qt::ShiftModifier : Qt::NoModifier);

    QCOMPARE(editor.selected(), selected);
    QCOMPARE(editor.activeSection(), active);
    // The frame must be gone from all screens once the button is released.
    for (const SelectionOverlay* overlay : editor.form.editing().overlays())
        QVERIFY(!overlay->frame());
}

void MultiSelectionTest::menuEntries()
{
    Selector editor;
    QVERIFY(editor.active);
    ElementMenu& menu = editor.form.editing().menu();
    editor.click(btn_pan);

    menu.selectAll()->trigger();
    QCOMPARE(editor.selected().size(), qsizetype(tarvilo::SkinElementCount));
    // Selecting all keeps the element active that was active before.
    QCOMPARE(editor.activeSection(), "pan");

    // The first taken out while active: the next one, as none was added before it.
    editor.click(btn_route);
    menu.selectAll()->trigger();
    // Makes sure that the click below really takes out the first of the list.
    QCOMPARE(editor.selected().front(), "route");
    editor.click(btn_route, Qt::ShiftModifier);
    QCOMPARE(editor.activeSection(), "pan");
    QCOMPARE(active_element, "pan");

    // Choosing an element by name selects it alone.
    menu.elementAction(5)->trigger();
    QCOMPARE(editor.selected(), QStringList{"zoomin"});

    menu.clearSelection()->trigger();
    QCOMPARE(editor.selected(), QStringList{});
    QCOMPARE(active_element, "- - - - - - - -");
    QCOMPARE(editor.form.lbl_element->text(), "- - - - - - - -");
    // No overlay may still outline an active element after the selection is cleared.
    for (const SelectionOverlay* overlay : editor.form.editing().overlays())
        QVERIFY(!overlay->selection());
}

void MultiSelectionTest::keysStayWithTheFields()
{
    Selector editor;
    QVERIFY(editor.active);
    editor.click(btn_pan);
    // The text field inside the spin box, needed to see which part of its text is selected.
    auto* text = editor.form.breite->findChild<QLineEdit*>();
    editor.form.breite->setFocus();

    // With the focus in a field Ctrl+A belongs to the field: it selects the width 48 and leaves
    // the elements alone.
    QTest::keyClick(editor.form.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(text->selectedText(), "48");
    QCOMPARE(editor.selected(), QStringList{"pan"});

    // With Shift added the key acts on the elements, even though the focus is still in the field.
    // The same holds for Ctrl+Shift+D, which clears the selection.
    QTest::keyClick(editor.form.windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.selected().size(), qsizetype(tarvilo::SkinElementCount));
    QTest::keyClick(editor.form.windowHandle(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.selected(), QStringList{});
}

void MultiSelectionTest::outlines()
{
    Selector editor;
    QVERIFY(editor.active);
    // A pair, an element of each screen, and the active one on the map screen.
    editor.clickAll({"btn_menu", "+btn_routeinfo", "+btn_zoomin"});

    // The overlay of the schematic screen comes first and that of the map second; the indices rely
    // on this order.
    const auto& overlays = editor.form.editing().overlays();
    const SelectionOverlay* schematic = overlays[0];
    const SelectionOverlay* map = overlays[1];
    QCOMPARE(map->selection(), std::optional(editor.rect("zoomin")));
    // The pair menu has a control on each screen and so is outlined on both. The active zoomin is
    // not listed among the companions.
    QCOMPARE(map->companions(), std::vector{editor.rect("menu")});
    // The active element is on the map only, so the schematic overlay has companions but no active
    // outline.
    QVERIFY(!schematic->selection());
    QCOMPARE(schematic->companions(), (std::vector{editor.rect("menu"), editor.rect("routeinfo")}));
    // Handles only on the active element.
    QVERIFY(map->handles()[0]->isVisible());
    QVERIFY(!schematic->handles()[0]->isVisible());
}

void MultiSelectionTest::groupDrag_data()
{
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("snapping");
    QTest::addColumn<Placement>("moved");

    // Together the two span 50 to 120 across, which is the box that counts for snapping and for
    // the edges.
    const Placement apart{{"pan", {20, 20, 50, 100}}, {"north", {20, 20, 100, 150}}};
    QTest::newRow("offset") << apart << QPoint(-20, 30) << false
                            << Placement{{"pan", {20, 20, 30, 130}}, {"north", {20, 20, 80, 180}}};
    // Dragged by 22, the right edge of the group would come to 142. It snaps to 144, so both
    // elements move by 24 and keep their distance.
    QTest::newRow("snapped by the group's right edge")
        << apart << QPoint(22, 0) << true
        << Placement{{"pan", {20, 20, 74, 100}}, {"north", {20, 20, 124, 150}}};
    QTest::newRow("not snapped with Ctrl")
        << apart << QPoint(22, 0) << false
        << Placement{{"pan", {20, 20, 72, 100}}, {"north", {20, 20, 122, 150}}};
    // The element pan has 50 pixels up to the left edge, so the whole group moves by 50 and not by
    // 70; north goes from 100 to 50.
    QTest::newRow("left edge: stopped by the first to reach it")
        << apart << QPoint(-70, 0) << false
        << Placement{{"pan", {20, 20, 0, 100}}, {"north", {20, 20, 50, 150}}};
    // The lower edge of routeinfo is at 280 + 20 = 300 and stops at 320. Of the 40 pixels 20 are
    // left, for pan on the other screen too.
    QTest::newRow("bottom edge, across both screens")
        << Placement{{"pan", {20, 20, 50, 100}}, {"routeinfo", {20, 20, 100, 280}}} << QPoint(0, 40)
        << false << Placement{{"pan", {20, 20, 50, 120}}, {"routeinfo", {20, 20, 100, 300}}};
    QTest::newRow("a pair moves with both controls")
        << Placement{{"pan", {20, 20, 50, 100}}, {"menu", {57, 20, 100, 200}}} << QPoint(10, -10)
        << false << Placement{{"pan", {20, 20, 60, 90}}, {"menu", {57, 20, 110, 190}}};
    // The element north lies at -30, beyond the edge. It may not go further out, and since the
    // group moves as one, pan stays as well.
    QTest::newRow("one already beyond the edge stays no further out")
        << Placement{{"pan", {20, 20, 50, 100}}, {"north", {20, 20, -30, 150}}} << QPoint(-40, 0)
        << false << Placement{{"pan", {20, 20, 50, 100}}, {"north", {20, 20, -30, 150}}};
}

void MultiSelectionTest::groupDrag()
{
    QFETCH(Placement, placement);
    QFETCH(QPoint, delta);
    QFETCH(bool, snapping);
    QFETCH(Placement, moved);
    Selector editor;
    QVERIFY(editor.active);
    editor.place(placement);
    const int steps = editor.steps();
    QStringList sections;
    for (const Placed& each : placement)
        sections << each.section;
    editor.select(sections);

    // Pressed on the first, which becomes the active one.
    const PreviewControl grabbed = tarvilo::ElementControls(element(sections.front())).front();
    // Ctrl is held only during the moves, where it turns snapping off. At the press it would be a
    // click that changes the selection.
    editor.drag(editor.middle(grabbed), delta, {}, snapping ? Qt::NoModifier : Qt::ControlModifier);

    QCOMPARE(editor.rects(placement), moved);
    QCOMPARE(editor.selected(), sections);
    QCOMPARE(editor.activeSection(), sections.front());
    for (const Placed& each : moved) {
        // Both controls of a pair have to stand at the element's new place, not just the one that
        // was dragged.
        for (const PreviewControl pairControl : tarvilo::ElementControls(element(each.section)))
            QCOMPARE(editor.form.previews().rect(pairControl), each.rect);
    }
    // A drag that was held back entirely must not leave an empty step in the history.
    const bool changed = moved != placement;
    QCOMPARE(editor.steps(), steps + (changed ? 1 : 0));
    if (changed) {
        QCOMPARE(editor.form.history().stack().text(steps), "2 Elemente verschieben");
        // A single undo puts back all elements of the group, and a single redo moves them all
        // again.
        editor.form.undoAction->trigger();
        QCOMPARE(editor.rects(placement), placement);
        editor.form.redoAction->trigger();
        QCOMPARE(editor.rects(placement), moved);
    }
}

void MultiSelectionTest::escapeCancelsAGroupDrag()
{
    Selector editor;
    QVERIFY(editor.active);
    const Placement placement{{"pan", {20, 20, 50, 100}}, {"north", {20, 20, 100, 150}}};
    editor.place(placement);
    editor.select({"pan", "north"});
    const int steps = editor.steps();
    const QPoint from = editor.middle(btn_north);

    QTest::mousePress(editor.form.windowHandle(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(editor.form.windowHandle(), from + QPoint(7 * i, 5 * i));
    // Shows that the drag is under way; otherwise Escape would have nothing to cancel and the test
    // would prove nothing.
    QVERIFY(editor.rects(placement) != placement);
    QTest::keyClick(editor.form.windowHandle(), Qt::Key_Escape);
    QCOMPARE(editor.rects(placement), placement);
    // The button is still down after Escape. Its release must neither move the group again nor add
    // a step.
    QTest::mouseRelease(editor.form.windowHandle(), Qt::LeftButton, {}, from + QPoint(28, 20));

    QCOMPARE(editor.rects(placement), placement);
    QCOMPARE(editor.steps(), steps);
    QCOMPARE(editor.selected(), (QStringList{"pan", "north"}));
}

void MultiSelectionTest::groupNudge()
{
    Selector editor;
    QVERIFY(editor.active);
    const Placement placement{{"pan", {20, 20, 50, 100}},
                              {"menu", {57, 20, Max - 1, 200}},
                              {"routeinfo", {20, 20, 100, 150}}};
    editor.place(placement);
    editor.select({"pan", "menu", "routeinfo"});
    const int steps = editor.steps();

    // Each press moves by one pixel. The three follow each other closely and are expected to make
    // one step in the history.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor.form.windowHandle(), Qt::Key_Right, Qt::AltModifier);

    // Saturated at the 32-bit limit, the pair stops while the others go on.
    const Placement moved{{"pan", {20, 20, 53, 100}},
                          {"menu", {57, 20, Max, 200}},
                          {"routeinfo", {20, 20, 103, 150}}};
    QCOMPARE(editor.rects(placement), moved);
    // The fields belong to routeinfo, the last one selected and so the active one, now at 103.
    QCOMPARE(editor.fieldTexts(), (QStringList{"20", "20", "103", "150"}));
    QCOMPARE(editor.steps(), steps + 1);
    editor.form.undoAction->trigger();
    // The pair has to return to Max - 1. Counting three pixels back from Max would end at Max - 3,
    // so undo must know the old places.
    QCOMPARE(editor.rects(placement), placement);
}

void MultiSelectionTest::arrange_data()
{
    QTest::addColumn<ArrangeCommand>("command");
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<Placement>("arranged");
    QTest::addColumn<QString>("step");

    // A pair, an element of the map screen and the active one of the schematic screen: all share
    // the layout's coordinates.
    const Placement three{
        {"menu", {57, 20, 10, 300}}, {"pan", {48, 35, 100, 40}}, {"routeinfo", {30, 62, 150, 124}}};
    // The smallest left edge, 10 of menu, is taken over by the others. Tops and sizes stay.
    QTest::newRow("left edges") << ArrangeCommand::AlignLeft << three
                                << Placement{{"menu", {57, 20, 10, 300}},
                                             {"pan", {48, 35, 10, 40}},
                                             {"routeinfo", {30, 62, 10, 124}}}
                                << "3 Elemente ausrichten";
    // The widest, menu, cannot be centred on the box 10..180 and goes half a pixel left; the
    // others centre on it.
    QTest::newRow("horizontal centres") << ArrangeCommand::AlignHorizontalCentres << three
                                        << Placement{{"menu", {57, 20, 66, 300}},
                                                     {"pan", {48, 35, 70, 40}},
                                                     {"routeinfo", {30, 62, 79, 124}}}
                                        << "3 Elemente ausrichten";
    // By their tops the order is pan, routeinfo, menu. From 40 to 320 there are 280 pixels, of
    // which the heights take 117. The remaining 163 make two gaps of 81.5, so routeinfo begins at
    // 75 + 81.5, rounded to 157. The outer two stay.
    QTest::newRow("distributed") << ArrangeCommand::DistributeVertically << three
                                 << Placement{{"menu", {57, 20, 10, 300}},
                                              {"pan", {48, 35, 100, 40}},
                                              {"routeinfo", {30, 62, 150, 157}}}
                                 << "3 Elemente verteilen";
    // The last one, routeinfo, is active and gives its size of 30 by 62 to the others, whose left
    // and top stay.
    QTest::newRow("the active one's size") << ArrangeCommand::SameSize << three
                                           << Placement{{"menu", {30, 62, 10, 300}},
                                                        {"pan", {30, 62, 100, 40}},
                                                        {"routeinfo", {30, 62, 150, 124}}}
                                           << "3 Elemente angleichen";
    // The right edge of pan lies at Max + 38, beyond the 32-bit range. With a width of 0 routeinfo
    // would have to begin there and is held at Max instead.
    QTest::newRow("saturated") << ArrangeCommand::AlignRight
                               << Placement{{"pan", {48, 35, Max - 10, 0}},
                                            {"routeinfo", {0, 62, 0, 124}}}
                               << Placement{{"pan", {48, 35, Max - 10, 0}},
                                            {"routeinfo", {0, 62, Max, 124}}}
                               << "2 Elemente ausrichten";
    // The tops are equal already. The empty name tells the test that no step is to be expected.
    QTest::newRow("nothing to change")
        << ArrangeCommand::AlignTop
        << Placement{{"pan", {48, 35, 0, 40}}, {"routeinfo", {0, 62, 0, 40}}}
        << Placement{{"pan", {48, 35, 0, 40}}, {"routeinfo", {0, 62, 0, 40}}} << QString();
}

void MultiSelectionTest::arrange()
{
    QFETCH(ArrangeCommand, command);
    QFETCH(Placement, placement);
    QFETCH(Placement, arranged);
    QFETCH(QString, step);
    Selector editor;
    QVERIFY(editor.active);
    editor.place(placement);
    QStringList sections;
    for (const Placed& each : placement)
        sections << each.section;
    editor.select(sections);
    const int steps = editor.steps();

    QAction* action = editor.arrangeAction(command);
    QVERIFY(action->isEnabled());
    action->trigger();

    QCOMPARE(editor.rects(placement), arranged);
    // An arranged pair has to be moved on both screens.
    for (const Placed& each : arranged) {
        for (const PreviewControl pairControl : tarvilo::ElementControls(element(each.section)))
            QCOMPARE(editor.form.previews().rect(pairControl), each.rect);
    }
    // The fields show the active element as it now stands.
    const TElementRect active = editor.rect(sections.back());
    QCOMPARE(editor.fieldTexts(),
             (QStringList{QString::number(active.Width), QString::number(active.Height),
                          QString::number(active.Left), QString::number(active.Top)}));
    QCOMPARE(editor.selected(), sections);
    // Nothing was changed, so there is no step whose name could be compared or that could be
    // undone.
    if (step.isEmpty()) {
        QCOMPARE(editor.steps(), steps);
        return;
    }
    QCOMPARE(editor.steps(), steps + 1);
    QCOMPARE(editor.form.history().stack().text(steps), step);
    // One undo puts back all elements, however many the command moved.
    editor.form.undoAction->trigger();
    QCOMPARE(editor.rects(placement), placement);
}

void MultiSelectionTest::arrangeNeedsEnough()
{
    Selector editor;
    QVERIFY(editor.active);
    // Asks for the state of the actions at each call, in the order of ArrangeCommands.
    const auto enabled = [&editor] {
        QList<bool> states;
        for (const tarvilo::ArrangeCommandInfo& info : tarvilo::ArrangeCommands)
            states << editor.arrangeAction(info.command)->isEnabled();
        return states;
    };
    const QList<bool> none(tarvilo::ArrangeCommands.size(), false);
    const QList<bool> all(tarvilo::ArrangeCommands.size(), true);
    // Distributing needs three elements, the other commands two. The value of the command serves
    // as index, so the enumeration has to keep the order of ArrangeCommands.
    QList<bool> allButDistributing = all;
    allButDistributing[qsizetype(ArrangeCommand::DistributeHorizontally)] = false;
    allButDistributing[qsizetype(ArrangeCommand::DistributeVertically)] = false;

    QCOMPARE(enabled(), none);
    editor.clickAll({"btn_pan"});
    QCOMPARE(enabled(), none);
    editor.clickAll({"+btn_to"});
    QCOMPARE(enabled(), allButDistributing);
    // The third element is on the other screen and counts just the same.
    editor.clickAll({"+btn_routeinfo"});
    QCOMPARE(enabled(), all);
    editor.clickAll({"btn_pan"});
    QCOMPARE(enabled(), none);

    // Too few, even when triggered: no step.
    const int steps = editor.steps();
    // Only pan is selected here, so the action is disabled and triggering it must have no effect.
    editor.arrangeAction(ArrangeCommand::AlignLeft)->trigger();
    QCOMPARE(editor.steps(), steps);
}

void MultiSelectionTest::arrangeStepNames()
{
    // In the order of ArrangeCommands: six commands that align, two that distribute and three that
    // match sizes.
    const QStringList expected{
        "3 Elemente ausrichten", "3 Elemente ausrichten", "3 Elemente ausrichten",
        "3 Elemente ausrichten", "3 Elemente ausrichten", "3 Elemente ausrichten",
        "3 Elemente verteilen",  "3 Elemente verteilen",  "3 Elemente angleichen",
        "3 Elemente angleichen", "3 Elemente angleichen"};
    // Checked before the loop, which uses the same index for both lists.
    QCOMPARE(tarvilo::ArrangeCommands.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < tarvilo::ArrangeCommands.size(); ++i)
        QCOMPARE(ArrangeStep(tarvilo::ArrangeCommands[i].group, 3),
                 expected[static_cast<qsizetype>(i)]);
    // A number of two digits shows that the count itself goes into the text.
    QCOMPARE(ArrangeStep(tarvilo::ArrangeGroup::MatchSize, 20),
             QStringLiteral("20 Elemente angleichen"));
}

void MultiSelectionTest::contextMenu_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("selected");

    QTest::newRow("selected control keeps the selection")
        << "btn_to" << QStringList{"pan", "to", "zoomin"};
    QTest::newRow("other control is selected alone") << "btn_routeinfo" << QStringList{"routeinfo"};
    QTest::newRow("empty spot keeps the selection")
        << "Panel2" << QStringList{"pan", "to", "zoomin"};
}

void MultiSelectionTest::contextMenu()
{
    QFETCH(QString, target);
    QFETCH(QStringList, selected);
    Selector editor;
    QVERIFY(editor.active);
    editor.clickAll({"btn_pan", "+btn_to", "+btn_zoomin"});
    QWidget* widget = editor.form.findChild<QWidget*>(target);
    // The targets beginning with P are panels, for which an empty spot is taken. For a button it
    // is the middle.
    const QPoint point = target.startsWith(u'P') ? QPoint(100, 100) : widget->rect().center();

    PreviewContextMenu& menu = editor.form.selectionCommands().contextMenu();
    // Has to come before the menu opens, to meet it in the state a screen reader would.
    readMenus(editor.form, menu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
    // Sent straight to the widget, with the place both in its own coordinates and on the screen.
    QApplication::sendEvent(widget, &event);

    QCOMPARE(editor.selected(), selected);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Three elements are left selected, or one after a click on another control; only the first is
    // enough for aligning.
    QCOMPARE(editor.arrangeAction(ArrangeCommand::AlignTop)->isEnabled(), selected.size() > 1);
    // There is an active element in all rows, so resetting is possible even where several are
    // selected.
    QVERIFY(editor.form.selectionCommands().resetElement()->isEnabled());
    entriesShowInside(menu);

    // The submenu "Anordnen" opens from the menu and offers the commands as the window's does.
    QAction* arrange = menu.actions().at(1);
    QVERIFY(arrange->menu());
    // The entry is made current first, so that the right arrow key opens its submenu.
    menu.setActiveAction(arrange);
    QTest::keyClick(&menu, Qt::Key_Right);
    QMenu* submenu = arrange->menu();
    QVERIFY(QTest::qWaitForWindowExposed(submenu));
    entriesShowInside(*submenu);
    // The entries of the context menu are actions of their own, so the matching one is found by
    // its text and not by its address.
    const QAction* alignTop = editor.arrangeAction(ArrangeCommand::AlignTop);
    const auto entry =
        std::find_if(submenu->actions().cbegin(), submenu->actions().cend(),
                     [alignTop](const QAction* each) { return each->text() == alignTop->text(); });
    QVERIFY(entry != submenu->actions().cend());
    QCOMPARE((*entry)->isEnabled(), alignTop->isEnabled());
    // The first Escape closes the submenu and the second the menu itself.
    QTest::keyClick(submenu, Qt::Key_Escape);
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu.isVisible());

    // Its "Element zurücksetzen" puts back the active element alone.
    editor.place({{"pan", {1, 2, 3, 4}}, {"zoomin", {5, 6, 7, 8}}, {"routeinfo", {1, 1, 1, 1}}});
    editor.form.selectionCommands().resetElement()->trigger();
    const QString active = editor.activeSection();
    QCOMPARE(editor.rect(active), element(active).DefaultRect);
    // In all rows another element is active, zoomin or routeinfo, so pan has to keep the rectangle
    // it was just given.
    QCOMPARE(editor.rect("pan"), (TElementRect{1, 2, 3, 4}));
}

void MultiSelectionTest::contextMenuCommands()
{
    Selector editor;
    QVERIFY(editor.active);
    const Placement two{{"pan", {48, 35, 100, 40}}, {"routeinfo", {30, 62, 150, 124}}};
    editor.place(two);
    editor.select({"pan", "routeinfo"});
    PreviewContextMenu& menu = editor.form.selectionCommands().contextMenu();
    const QList<QAction*> entries = menu.actions();

    // Its entries are its own, and each triggers the window's command.
    for (QAction* entry : entries) {
        // An entry that also hung in a menu of the window would list that menu here as well.
        const QList<QObject*> shownIn = entry->associatedObjects();
        QCOMPARE(shownIn, QList<QObject*>{&menu});
    }
    QMenu* arrange = entries.at(1)->menu();
    QCOMPARE(arrange->parent(), &menu);
    const QString alignTop = editor.arrangeAction(ArrangeCommand::AlignTop)->text();
    // Triggers the context menu's own entry, found by the text of the window's command, to see
    // that it reaches the command.
    for (QAction* entry : arrange->actions()) {
        if (entry->text() == alignTop)
            entry->trigger();
    }
    // The upper of the two tops is 40, so routeinfo goes from 124 to 40 and pan stays.
    QCOMPARE(editor.rects(two),
             (Placement{{"pan", {48, 35, 100, 40}}, {"routeinfo", {30, 62, 150, 40}}}));

    // The entries follow the state of the commands.
    entries.at(2)->trigger();
    QCOMPARE(editor.selected(), QStringList{});
    // With nothing selected all commands of the submenu must be off. Separators count as enabled
    // and are excused.
    for (const QAction* entry : arrange->actions())
        QVERIFY2(!entry->isEnabled() || entry->isSeparator(), qPrintable(entry->text()));
}

void MultiSelectionTest::secondPressOfADoubleClick_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("an element") << "btn_pan" << QPoint(12, 26) << Qt::KeyboardModifiers();
    // Before the gesture routeinfo is selected, so with Ctrl there is a selection to which the
    // element is added.
    QTest::newRow("the selection, the element added by Ctrl")
        << "btn_pan" << QPoint(12, 26) << Qt::KeyboardModifiers(Qt::ControlModifier);
    // Pulls the upper left handle outwards, to the left and up.
    QTest::newRow("a handle") << "handle" << QPoint(-20, -15) << Qt::KeyboardModifiers();
    QTest::newRow("the frame from an empty spot")
        << "Panel2" << QPoint(100, -50) << Qt::KeyboardModifiers();
}

void MultiSelectionTest::secondPressOfADoubleClick()
{
    QFETCH(QString, at);
    QFETCH(QPoint, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // The same gesture twice: its second press as that of a double-click, and long after the
    // click; the two must end alike, and not where they began.
    QList<QStringList> ends;
    QStringList start;
    // A new window in each pass, so the second gesture starts from the same state as the first.
    for (const bool doubleClick : {true, false}) {
        Selector editor;
        QVERIFY(editor.active);
        // Something has to be selected, or there would be no handle to press.
        editor.select({"routeinfo"});
        QPoint point;
        if (at == u"handle") {
            // The handle in the corner of the left and top edges, on the last of the overlays.
            const QWidget* handle =
                editor.form.editing().overlays().back()->handle(Qt::LeftEdge | Qt::TopEdge);
            point = handle->mapTo(&editor.form, handle->rect().center());
        } else if (at.startsWith(u'P')) {
            point = editor.onScreen(editor.form.findChild<QWidget*>(at), QPoint(100, 100));
        } else {
            point = editor.middle(control(at));
        }
        // Taken after the selection was made, so that only what the gesture does can make a
        // difference.
        start = editor.state();
        editor.pressTwiceAndDrag(point, delta, modifiers, doubleClick);
        ends << editor.state();
    }
    QCOMPARE(ends.front(), ends.back());
    // Two gestures that both did nothing would also end alike, so a change is asked for too.
    QVERIFY(ends.back() != start);
}

QTEST_MAIN(MultiSelectionTest)
#include "MultiSelectionTest.moc"
