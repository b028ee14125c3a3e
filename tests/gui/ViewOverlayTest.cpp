// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/LayoutOverlay.h"
#include "gui/preview/LayoutWarnings.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ViewMenu.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QAction>
#include <QTest>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;
// Registers the enum as a meta-type; it is part of Moves, which travels through the test table as
// a QVariant.
Q_DECLARE_METATYPE(PreviewControl)

namespace {

using Moves = QList<std::pair<PreviewControl, TElementRect>>;

// The result of the lookup is dereferenced at once, so section has to name an existing element.
std::size_t indexOf(const char* section)
{
    return tarvilo::ElementIndex(*tarvilo::FindBySection(section));
}

// Tells the overlays of the two screens apart by the panel they belong to; null when none belongs
// to screen.
LayoutOverlay* overlayOver(TForm1& form, const QWidget* screen)
{
    for (LayoutOverlay* overlay : form.findChildren<LayoutOverlay*>()) {
        if (overlay->screenPanel() == screen)
            return overlay;
    }
    return nullptr;
}

// What the overlay alone draws, on a transparent ground.
QImage drawn(LayoutOverlay* overlay)
{
    QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Cleared like this, alpha 0 means that nothing was drawn
    // at a pixel, which the tests below rely on.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's background out of the image.
    overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// Changes preview rectangles and then reads the consequences where a user would meet them:
// tooltips, menu entries and the pixels of the overlay. The texts and regions come from the
// window's own objects; nothing is passed to them by hand after a change.
class ViewOverlayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls the function ending in _data first and then runs the test once for each of its
    // rows.
    void warningRules_data();
    void warningRules();
    void warningsFollowEveryChange();
    void hintsToggle();
    void defaultsToggle();
    void gridFrom300Percent_data();
    void gridFrom300Percent();
};

void ViewOverlayTest::initTestCase()
{
    SetUpApplication(*qApp);
}

void ViewOverlayTest::warningRules_data()
{
    QTest::addColumn<Moves>("moves");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<bool>("framed"); // a frame can be seen on the map screen

    // Rectangles are written width, height, left, top, so this one is 0 wide and 35 high. Nothing
    // of it is visible, hence no frame.
    QTest::newRow("no area") << Moves{{btn_route, {0, 35, 0, 0}}} << "route"
                             << "[route] hat 0 × 35 Pixel und ist nicht zu sehen." << false;
    // Left is 300 on a screen 240 wide, so not one column remains to be framed.
    QTest::newRow("wholly off the screen")
        << Moves{{btn_pan, {48, 35, 300, 0}}} << "pan"
        << "[pan] liegt ganz außerhalb des Bildschirms (240 × 320)." << false;
    // Top is -5, so five rows are cut off while the rest still shows and gets a frame.
    QTest::newRow("beyond the screen's edge")
        << Moves{{btn_north, {48, 35, 96, -5}}} << "north"
        << "[north] ragt über den Bildschirmrand hinaus (oben 5 Pixel)." << true;
    // Moved to left 20, pan covers columns 20 to 67 and meets route, whose default covers 0 to 47.
    QTest::newRow("overlap, the moved one")
        << Moves{{btn_pan, {48, 35, 20, 0}}} << "pan"
        << "[route] und [pan] überdecken sich in der Kartenansicht, ihre Vorgaben nicht." << true;
    // The same move, seen from the element that stayed put: both partners carry the same text.
    QTest::newRow("overlap, the other one")
        << Moves{{btn_pan, {48, 35, 20, 0}}} << "route"
        << "[route] und [pan] überdecken sich in der Kartenansicht, ihre Vorgaben nicht." << true;
    // An overlap that the defaults have as well is no finding, so the text is empty.
    QTest::newRow("overlapping like the defaults") << Moves{} << "center"
                                                   << "" << false;
}

void ViewOverlayTest::warningRules()
{
    QFETCH(Moves, moves);
    QFETCH(QString, section);
    QFETCH(QString, finding);
    QFETCH(bool, framed);

    TForm1 form;
    for (const auto& [control, rect] : moves)
        form.previews().setRect(control, rect);

    // The text behind qPrintable lives only to the end of this statement; indexOf returns a number
    // and keeps no pointer to it.
    const std::size_t index = indexOf(qPrintable(section));
    QCOMPARE(form.warnings().finding(index), finding);
    const tarvilo::TSkinElement& element = tarvilo::SkinElements[index];
    // The tooltip ends with the finding, below the element's name, screens and rectangle.
    for (const PreviewControl control : tarvilo::ElementControls(element))
        QVERIFY(form.previews().widget(control)->toolTip().endsWith(
            QStringLiteral("an %1, %2")
                .arg(tarvilo::CurrentRect(form.previews(), element).Left)
                .arg(tarvilo::CurrentRect(form.previews(), element).Top) +
            (finding.isEmpty() ? QString() : u'\n' + finding)));
    const QAction* entry = form.editing().menu().elementAction(index);
    QCOMPARE(entry->statusTip(), finding);
    // The entry has an icon exactly when there is a finding.
    QCOMPARE(entry->icon().isNull(), finding.isEmpty());
    const QRegion frames = overlayOver(form, form.Panel2)->warningFrames();
    QCOMPARE(!frames.isEmpty(), framed);
    if (framed) {
        const TElementRect rect = tarvilo::CurrentRect(form.previews(), element);
        // Cuts the corner to the visible part: north at 96, -5 is looked for at 96, 0.
        const QPoint corner(std::max(rect.Left, 0), std::max(rect.Top, 0));
        QVERIFY(frames.contains(corner));
    }
    // Every other element, still at its default, checks clean.
    for (std::size_t other = 0; other < tarvilo::SkinElementCount; ++other) {
        // Moved elements are skipped because they may have findings. Route is left out even at its
        // default, since pan moved onto it gives it one too.
        if (tarvilo::CurrentRect(form.previews(), tarvilo::SkinElements[other]) ==
                tarvilo::SkinElements[other].DefaultRect &&
            other != indexOf("route"))
            QVERIFY(form.editing().menu().elementAction(other)->icon().isNull());
    }
}

void ViewOverlayTest::warningsFollowEveryChange()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    const std::size_t route = indexOf("route");
    form.previews().setRect(btn_route, {0, 35, 0, 0});
    // Makes sure that there is a finding to lose; without it the checks after the reset would pass
    // even if warnings were never made.
    QVERIFY(!form.warnings().finding(route).isEmpty());
    form.reset_all();
    QVERIFY(form.warnings().finding(route).isEmpty());
    QVERIFY(form.editing().menu().elementAction(route)->icon().isNull());
    QVERIFY(overlayOver(form, form.Panel2)->warningFrames().isEmpty());
}

void ViewOverlayTest::hintsToggle()
{
    TForm1 form;
    form.previews().setRect(btn_pan, {48, 35, 20, 0});
    LayoutOverlay* map = overlayOver(form, form.Panel2);
    QAction* hints = form.viewMenu().showWarnings;
    QCOMPARE(hints->text(), QStringLiteral("&Hinweise anzeigen"));
    QVERIFY(hints->isChecked());
    QVERIFY(!map->warningFrames().isEmpty());
    // Pan's top left corner after the move, so its frame passes through this pixel.
    const QPoint frame(20, 0);
    QCOMPARE(drawn(map).pixelColor(frame), QColor(255, 140, 0));

    hints->trigger();
    QVERIFY(!form.warnings().isShown());
    QVERIFY(map->warningFrames().isEmpty());
    QCOMPARE(drawn(map).pixelColor(frame).alpha(), 0);
    // The findings name their elements in square brackets, so a tooltip without a bracket holds no
    // finding.
    QVERIFY(!form.previews().widget(btn_pan)->toolTip().contains(u'['));
    // The menu still knows: only the outlines go.
    QVERIFY(!form.editing().menu().elementAction(indexOf("pan"))->statusTip().isEmpty());

    hints->trigger();
    QVERIFY(!map->warningFrames().isEmpty());
    QVERIFY(form.previews().widget(btn_pan)->toolTip().contains(
        form.warnings().finding(indexOf("pan"))));
}

void ViewOverlayTest::defaultsToggle()
{
    TForm1 form;
    // Moves route away from its default place, so that a line found there later comes from the
    // default and not from the element.
    form.previews().setRect(btn_route, {48, 35, 100, 100});
    LayoutOverlay* map = overlayOver(form, form.Panel2);
    QAction* defaults = form.viewMenu().showDefaults;
    QCOMPARE(defaults->text(), QStringLiteral("&Vorgaben einblenden"));
    QVERIFY(!defaults->isChecked());
    // Along route's default top edge, 48 pixels from 0, 0: how many are drawn, and in which colour.
    const auto topEdge = [map] {
        const QImage image = drawn(map);
        QList<QColor> colours;
        for (int x = 0; x < 48; ++x) {
            if (image.pixelColor(x, 0).alpha() != 0)
                colours << image.pixelColor(x, 0);
        }
        return colours;
    };
    // The row has to be empty beforehand, or the dashes counted below could come from something
    // else.
    QVERIFY(topEdge().isEmpty());

    defaults->trigger();
    QVERIFY(map->defaultsShown() && overlayOver(form, form.Panel3)->defaultsShown());
    const QList<QColor> dashes = topEdge();
    // Accepts 13 to 39 drawn pixels of 48; a solid line would give 48.
    QVERIFY(dashes.size() > 12 && dashes.size() < 40); // dashed, not a solid line
    QVERIFY(dashes.count(QColor(255, 255, 0)) == dashes.size());

    defaults->trigger();
    QVERIFY(topEdge().isEmpty());
}

void ViewOverlayTest::gridFrom300Percent_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("grid");

    // The rows lie on both sides of the threshold: 2 is the last factor without a grid, 3 the
    // first with one.
    QTest::newRow("100 %") << 1 << false;
    QTest::newRow("200 %") << 2 << false;
    QTest::newRow("300 %") << 3 << true;
    QTest::newRow("400 %") << 4 << true;
}

void ViewOverlayTest::gridFrom300Percent()
{
    QFETCH(int, factor);
    QFETCH(bool, grid);

    ShownWindow shown;
    TForm1& form = shown.form;
    form.zoom().setFactor(factor);
    LayoutOverlay* overlay = overlayOver(form, form.Panel3);
    // Waits until the overlay has taken on the zoomed panel's geometry; an image drawn earlier
    // could still have the old size.
    QTRY_COMPARE(overlay->geometry(), form.Panel3->geometry());
    const QImage image = drawn(overlay);
    // Column 10 of the screen begins with a grid line; the pixels within it are free.
    const QPoint lineAt(10 * factor, 50 * factor + 1);
    QCOMPARE(image.pixelColor(lineAt).alpha() > 0, grid);
    QCOMPARE(image.pixelColor(lineAt + QPoint(1, 0)).alpha(), 0);
    QVERIFY(image.pixelColor(lineAt).alpha() < 128); // faint

    // Every line runs the whole height or width, however the columns are filled, and nothing
    // lies between them; where two cross, the colour is laid twice.
    const QColor line = image.pixelColor(0, 1);
    const QColor crossing = image.pixelColor(0, 0);
    QCOMPARE(crossing.alpha() > line.alpha(), grid);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // At factor 3, pixel 3, 6 lies on two lines, 3, 7 on one and 4, 7 on none. Without a
            // grid the whole image has to be transparent.
            const int lines = grid ? int(x % factor == 0) + int(y % factor == 0) : 0;
            const QColor expected = lines == 2 ? crossing : lines == 1 ? line : Qt::transparent;
            if (image.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(ViewOverlayTest)
#include "ViewOverlayTest.moc"
