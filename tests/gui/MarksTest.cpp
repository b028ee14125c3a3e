// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/DirectEditing.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/LayoutOverlay.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QTest>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

namespace {

// Checks how selection handles, the marker of an element without area and the warning frame are
// really drawn, by rendering the widgets into images and reading single pixels. A test places an
// element, selects it where needed through the form's own click handler, and then finds the
// overlay of the screen concerned. The lookup goes by the panel that holds the control and gives
// null if no overlay matches; the callers rely on a match.
const SelectionOverlay* overlayOf(TForm1& form, PreviewControl control)
{
    for (const SelectionOverlay* overlay : form.editing().overlays()) {
        if (overlay->screenPanel() == form.previews().widget(control)->parentWidget())
            return overlay;
    }
    return nullptr;
}

// What the widget alone draws, on a transparent ground.
QImage drawn(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A pixel that still has alpha 0 afterwards was not painted, which the tests use to tell
    // drawing from empty ground.
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the widget's background from filling the image.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(TElementRect)

class MarksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void handlesAtTheEdge_data();
    void handlesAtTheEdge();
    void markerOfAnElementWithoutArea_data();
    void markerOfAnElementWithoutArea();
    void warningFrameIsDashed();
};

void MarksTest::handlesAtTheEdge_data()
{
    QTest::addColumn<PreviewControl>("control");
    QTest::addColumn<TElementRect>("rect");

    QTest::newRow("top left corner of the map screen") << btn_route << TElementRect{48, 35, 0, 0};
    // Ends exactly in the corner of the 240 × 320 screen: 183 + 57 = 240 and 258 + 62 = 320.
    // Handles centred on that corner would reach beyond the panel.
    QTest::newRow("bottom right of the schematic screen")
        << btn_routeinfo << TElementRect{57, 62, 183, 258};
    // The smallest area there is, where the handles have hardly any room between them.
    QTest::newRow("one pixel") << btn_pan << TElementRect{1, 1, 0, 0};
}

void MarksTest::handlesAtTheEdge()
{
    QFETCH(PreviewControl, control);
    QFETCH(TElementRect, rect);
    ShownWindow window;
    QVERIFY(window.active);
    tarvilo::ApplyRect(window.form.previews(), *tarvilo::FindByControl(control), rect);
    // Selects the control. The rectangle is set before, so the handles belong to the new place.
    window.form.btn_routeClick(control);
    const SelectionOverlay* overlay = overlayOf(window.form, control);

    for (SelectionHandle* handle : overlay->handles()) {
        QVERIFY(handle->isVisible());
        // Takes the mouse over at least 8 × 8 pixels, and is drawn whole: a white square of
        // 5 × 5 framed in magenta, also where it reaches beyond the screen.
        QVERIFY(handle->width() >= SelectionHandle::MinimumArea);
        QVERIFY(handle->height() >= SelectionHandle::MinimumArea);
        // A smaller visible region would mean that the handle is cut off at the edge of the
        // screen.
        QCOMPARE(handle->visibleRegion(), QRegion(handle->rect()));
        const QImage image = drawn(handle);
        const QPoint middle(handle->width() / 2, handle->height() / 2);
        QCOMPARE(image.pixelColor(middle), QColor(Qt::white));
        // The square runs from 2 before the middle to 2 after it, 5 pixels with the frame
        // included. At a distance of 3 nothing is painted, though the handle still takes the mouse
        // there.
        QCOMPARE(image.pixelColor(middle - QPoint(2, 2)), SelectionHandle::OutlineColour);
        QCOMPARE(image.pixelColor(middle + QPoint(2, 2)), SelectionHandle::OutlineColour);
        QCOMPARE(image.pixelColor(middle - QPoint(3, 3)).alpha(), 0);
    }
}

void MarksTest::markerOfAnElementWithoutArea_data()
{
    QTest::addColumn<TElementRect>("rect");
    QTest::addColumn<QPoint>("tip");

    // Panel pixels: the tip points at the element's own place, from above or, at the top, below.
    QTest::newRow("zero width, mid screen") << TElementRect{0, 35, 100, 150} << QPoint(100, 167);
    // With no size to halve, the tip is the element's own position. In the row above, a height of
    // 35 puts it at 150 + 17 = 167.
    QTest::newRow("zero size at the top") << TElementRect{0, 0, 60, 2} << QPoint(60, 2);
    // The left of -50 is brought to the edge at 0, so the marker stays in sight.
    QTest::newRow("off the screen: at the edge") << TElementRect{0, 0, -50, 100} << QPoint(0, 100);
}

void MarksTest::markerOfAnElementWithoutArea()
{
    QFETCH(TElementRect, rect);
    QFETCH(QPoint, tip);
    // Never shown: rendering into an image needs no visible window.
    TForm1 form;
    tarvilo::ApplyRect(form.previews(), *tarvilo::FindByControl(btn_pan), rect);
    form.btn_routeClick(btn_pan);
    // render() is not const, while the lookup returns a pointer to const.
    auto* overlay = const_cast<SelectionOverlay*>(overlayOf(form, btn_pan));
    QVERIFY(overlay->showsMarker());

    const QImage image = drawn(overlay);
    QVERIFY(image.pixelColor(tip).alpha() > 0);
    // Nothing at the other end of the screen.
    QCOMPARE(image.pixelColor(QPoint(239 - tip.x(), 319 - tip.y())).alpha(), 0);
}

void MarksTest::warningFrameIsDashed()
{
    TForm1 form;
    // Beyond the screen further than its default: framed as a warning.
    form.previews().setRect(btn_zoomout, {48, 35, 100, 100});
    // The two rectangles overlap: one covers x 100 to 148, the other 120 to 168, at the same
    // height.
    form.previews().setRect(btn_pan, {48, 35, 120, 100});
    LayoutOverlay* map = nullptr;
    for (LayoutOverlay* each : form.findChildren<LayoutOverlay*>()) {
        // The overlay lies exactly over its panel, so equal geometry identifies the one of the map
        // screen.
        if (each->geometry() == form.Panel2->geometry())
            map = each;
    }
    QVERIFY(map);
    QVERIFY(!map->warningFrames().isEmpty());
    const QImage image = drawn(map);
    // Collects every colour found along the frame. Exactly two are allowed, both opaque, so the
    // dashes alternate without gaps and without blended pixels between them.
    QSet<QRgb> colours;
    for (const QRect& strip : map->warningFrames()) {
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x)
                colours << image.pixel(x, y);
        }
    }
    QCOMPARE(colours, (QSet<QRgb>{QColor(255, 140, 0).rgba(), QColor(0, 0, 0).rgba()}));
}

QTEST_MAIN(MarksTest)
#include "MarksTest.moc"
