// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/DistanceOverlay.h"
#include "gui/selection/ElementSelection.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QTest>

using tarvilo::Distance;
using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;
using Distances = std::vector<Distance>;
// Checks the measuring lines that appear over the two preview screens while Alt is held. An Editor
// lays out two elements with known rectangles and selects "menu"; the tests then send pointer and
// key events to the window and read the numbers back from the overlay of one screen. One test runs
// a table of pointer targets with the modifier already down, the other presses and releases Alt
// with the pointer standing still. Both rest on the same layout, so moving an element in Editor
// changes the expected numbers.
Q_DECLARE_METATYPE(Distances)

namespace {

// "menu" on both screens, 20 × 10 at 40, 100, "info" beside it, 30 × 30 at 75, 90, and every
// other control without area.
struct Editor : ShownWindow
{
    Editor()
    {
        // Taking the area from the other controls leaves two elements that can lie under the
        // pointer, so the expected gaps follow from the two rectangles below alone.
        for (const PreviewControl control : tarvilo::AllPreviewControls())
            form.previews().setRect(control, {});
        tarvilo::ApplyRect(form.previews(), *tarvilo::FindBySection("menu"), {20, 10, 40, 100});
        tarvilo::ApplyRect(form.previews(), *tarvilo::FindBySection("info"), {30, 30, 75, 90});
        // Selects "menu", the element from which the gaps are measured; without a selection the
        // overlay stays empty.
        QTest::mouseClick(form.previews().widget(btn_menu1), Qt::LeftButton);
    }

    // The screens have overlays of the same object name, so the panel tells them apart. Gives null
    // for a widget that no overlay belongs to.
    DistanceOverlay* overlayOver(const QWidget* screen)
    {
        for (DistanceOverlay* overlay :
             form.findChildren<DistanceOverlay*>(QStringLiteral("DistanceOverlay"))) {
            if (overlay->screenPanel() == screen)
                return overlay;
        }
        return nullptr;
    }

    void hover(const QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers)
    {
        // The event goes to the window, not to the widget, so Qt finds the receiver under the
        // pointer itself. The point is given in the widget's coordinates and must be mapped to the
        // form first.
        QTest::mouseEvent(QTest::MouseMove, form.windowHandle(), Qt::NoButton, modifiers,
                          widget->mapTo(&form, point));
    }
};

} // namespace

class DistanceHintsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void gapsWhileAltIsHeld_data();
    void gapsWhileAltIsHeld();
    void altLetGoHidesThem();
};

void DistanceHintsTest::gapsWhileAltIsHeld_data()
{
    QTest::addColumn<bool>("map");
    QTest::addColumn<PreviewControl>("over"); // BI_ImageButton17 for a free spot
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Distances>("expected");
    QTest::addColumn<QString>("name");

    // "menu" spans 40 to 60 across and 100 to 110 down. Its right edge is at 60, the left edge of
    // "info" at 75, which leaves 15 pixels, measured at half the height of "menu", 100 + 10 / 2 =
    // 105.
    const Distances toInfo{{true, 60, 75, 105}};
    // To the left 40 - 0 = 40, to the right 240 - 60 = 180, upwards 100 - 0 = 100 and downwards
    // 320 - 110 = 210. The vertical gaps are measured at 40 + 20 / 2 = 50.
    const Distances toEdges{
        {true, 0, 40, 105}, {true, 60, 240, 105}, {false, 0, 100, 50}, {false, 110, 320, 50}};
    QTest::newRow("another element") << false << btn_info1 << int(Qt::AltModifier) << toInfo
                                     << QStringLiteral("Abstände: 15 Pixel");
    QTest::newRow("the other screen") << true << btn_info << int(Qt::AltModifier) << toInfo
                                      << QStringLiteral("Abstände: 15 Pixel");
    QTest::newRow("a free spot: the screen's edges")
        << false << BI_ImageButton17 << int(Qt::AltModifier) << toEdges
        << QStringLiteral("Abstände: 40, 180, 100, 210 Pixel");
    QTest::newRow("itself: the screen's edges")
        << true << btn_menu << int(Qt::AltModifier) << toEdges
        << QStringLiteral("Abstände: 40, 180, 100, 210 Pixel");
    QTest::newRow("without Alt nothing")
        << false << btn_info1 << 0 << Distances{} << QStringLiteral("Abstände");
}

void DistanceHintsTest::gapsWhileAltIsHeld()
{
    QFETCH(bool, map);
    QFETCH(PreviewControl, over);
    QFETCH(int, modifiers);
    QFETCH(Distances, expected);
    QFETCH(QString, name);

    Editor editor;
    QVERIFY(editor.active);
    QWidget* screen = map ? editor.form.Panel2 : editor.form.Panel3;
    QWidget* other = map ? editor.form.Panel3 : editor.form.Panel2;
    const std::vector<TElementRect> before{editor.form.previews().rect(btn_menu),
                                           editor.form.previews().rect(btn_info)};
    // The point 200, 250 lies outside both elements. The other point, 10, 5, fits inside either of
    // them, as the smaller one is 20 × 10.
    if (over == BI_ImageButton17)
        editor.hover(screen, QPoint(200, 250), Qt::KeyboardModifiers(modifiers));
    else
        editor.hover(editor.form.previews().widget(over), QPoint(10, 5),
                     Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.overlayOver(screen)->distances(), expected);
    QCOMPARE(editor.overlayOver(screen)->accessibleName(), name);
    QVERIFY(editor.overlayOver(other)->distances().empty());
    // Nothing changes.
    QCOMPARE(
        (std::vector{editor.form.previews().rect(btn_menu), editor.form.previews().rect(btn_info)}),
        before);
    QCOMPARE(editor.form.selection().active(), tarvilo::FindBySection("menu"));
}

void DistanceHintsTest::altLetGoHidesThem()
{
    Editor editor;
    QVERIFY(editor.active);
    // Puts the pointer over "info" without Alt. The key presses below come with no further move,
    // so the overlay has to work from this position.
    editor.hover(editor.form.previews().widget(btn_info1), QPoint(2, 2), {});
    DistanceOverlay* overlay = editor.overlayOver(editor.form.Panel3);
    QVERIFY(overlay->distances().empty());
    // Alt pressed where the pointer stands shows the gaps at once, let go hides them.
    QTest::keyPress(editor.form.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(overlay->distances(), (Distances{{true, 60, 75, 105}}));
    QTest::keyRelease(editor.form.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    QVERIFY(overlay->distances().empty());
    // Nothing selected, nothing measured.
    editor.form.selection().clear();
    // The pointer still stands over "info", so the missing selection is the one difference from
    // the press that showed a gap.
    QTest::keyPress(editor.form.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(overlay->distances().empty());
    QTest::keyRelease(editor.form.windowHandle(), Qt::Key_Alt, Qt::NoModifier);
}

QTEST_MAIN(DistanceHintsTest)
#include "DistanceHintsTest.moc"
