// SPDX-License-Identifier: GPL-3.0-or-later
// Run once for every device pixel ratio that QT_SCALE_FACTOR gives it.
#include "ShownWindow.h"
#include "SkinPictureFiles.h"
#include "app/ApplicationSetup.h"
#include "app/RenderPreviews.h"
#include "gui/Unit1.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/preview/LayoutOverlay.h"
#include "gui/preview/PreviewZoom.h"

#include <QBackingStore>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

namespace {

// The ratio the test runs at, as its environment asks for.
qreal wantedRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

// For every device pixel from 0 to the boundary of count pixels of size logical pixels that start
// at the logical coordinate origin: the pixel that covers it, or -1 before the first. A pixel's
// boundaries are its logical edges times ratio, rounded to the nearest device pixel.
std::vector<int> coveringPixels(qreal ratio, int origin, int size, int count)
{
    const auto boundary = [=](int pixel) { return qRound(ratio * (origin + pixel * size)); };
    std::vector<int> covering(std::size_t(boundary(count)), -1);
    for (int pixel = 0; pixel < count; ++pixel) {
        for (int device = boundary(pixel); device < boundary(pixel + 1); ++device)
            covering[std::size_t(device)] = pixel;
    }
    return covering;
}

// The window's contents as they stand in its backing store, in device pixels; a null image where
// the store is no image.
QImage backingStore(TForm1& form)
{
    form.repaint();
    const QPaintDevice* store = form.backingStore()->paintDevice();
    if (store->devType() != QInternal::Image)
        return {};
    return static_cast<const QImage*>(store)->convertToFormat(QImage::Format_RGB32);
}

// The part of the window that shows the page, in logical window pixels.
QRect pageView(TForm1& form)
{
    QWidget* view = form.centralWidget();
    if (auto* scroller = qobject_cast<QScrollArea*>(view))
        view = scroller->viewport();
    return {view->mapTo(&form, QPoint()), view->size()};
}

} // namespace

class PixelRatioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screensSharp_data();
    void screensSharp();
    void gridOneDevicePixel_data();
    void gridOneDevicePixel();
    void renderedAtRatioOne();
};

void PixelRatioTest::initTestCase()
{
    SetUpApplication(*qApp);
    ShownWindow shown;
    QCOMPARE(shown.form.devicePixelRatioF(), wantedRatio());
}

void PixelRatioTest::screensSharp_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("pictures");
    for (int factor = PreviewZoom::MinFactor; factor <= PreviewZoom::MaxFactor; ++factor) {
        QTest::addRow("%d %%", factor * 100) << factor << false;
        QTest::addRow("%d %%, skin pictures", factor * 100) << factor << true;
    }
}

void PixelRatioTest::screensSharp()
{
    QFETCH(int, factor);
    QFETCH(bool, pictures);

    ShownWindow shown;
    TForm1& form = shown.form;
    QTemporaryDir folder;
    if (pictures) {
        // Every element's picture and a screenshot under each screen, half opaque.
        QVERIFY(WriteElementPictures(folder.path()));
        const QString screenshot = folder.filePath(QStringLiteral("screen.png"));
        QVERIFY(PatternPicture(QSize(480, 640), 3).save(screenshot));
        form.skinPictures().setOpacity(50);
        form.skinPictures().choose(
            {.folder = folder.path(), .mapPicture = screenshot, .schematicPicture = screenshot});
        QVERIFY(form.skinPictures().waitUntilRead().isEmpty());
    }
    // Both screens at 1 ×, as the picture of --render draws them.
    const QImage unzoomed = RenderPreviews(form, 1);
    form.zoom().setFactor(factor);
    for (LayoutOverlay* grid : form.findChildren<LayoutOverlay*>())
        grid->hide();
    QTest::qWait(0);
    const QImage shot = backingStore(form);
    QVERIFY(!shot.isNull());
    const qreal ratio = form.devicePixelRatioF();

    // Each device pixel of a screen shows the pixel of the 1 × picture that covers it.
    const QRect view = pageView(form);
    const QRect visible(
        QPoint(qRound(view.left() * ratio), qRound(view.top() * ratio)),
        QPoint(qRound((view.right() + 1) * ratio) - 1, qRound((view.bottom() + 1) * ratio) - 1));
    int compared = 0;
    int pictureLeft = 0;
    for (const QWidget* screen : {form.Panel3, form.Panel2}) {
        const QPoint origin = screen->mapTo(&form, QPoint());
        const QSize size = screen->size() / factor;
        const std::vector<int> columns = coveringPixels(ratio, origin.x(), factor, size.width());
        const std::vector<int> rows = coveringPixels(ratio, origin.y(), factor, size.height());
        for (int y = visible.top(); y <= std::min(visible.bottom(), int(rows.size()) - 1); ++y) {
            for (int x = visible.left(); x <= std::min(visible.right(), int(columns.size()) - 1);
                 ++x) {
                const int column = columns[std::size_t(x)];
                const int row = rows[std::size_t(y)];
                if (column < 0 || row < 0)
                    continue;
                ++compared;
                if (shot.pixel(x, y) != unzoomed.pixel(pictureLeft + column, row))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 of the window, pixel %3, "
                                                    "%4 of %5")
                                         .arg(x)
                                         .arg(y)
                                         .arg(column)
                                         .arg(row)
                                         .arg(screen->objectName())));
            }
        }
        pictureLeft += size.width();
    }
    // Most of both screens can be seen, even where the page scrolls.
    QVERIFY(compared > 2 * 244 * 324 * ratio * ratio / 2);
}

void PixelRatioTest::gridOneDevicePixel_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("300 %") << 3;
    QTest::newRow("400 %") << 4;
}

void PixelRatioTest::gridOneDevicePixel()
{
    QFETCH(int, factor);

    ShownWindow shown;
    TForm1& form = shown.form;
    form.zoom().setFactor(factor);
    const qreal ratio = form.devicePixelRatioF();
    for (LayoutOverlay* overlay : form.findChildren<LayoutOverlay*>()) {
        // The overlay alone, at its place in the window, on a transparent ground.
        const QPoint origin = overlay->mapTo(&form, QPoint());
        const QSize extent(origin.x() + overlay->width(), origin.y() + overlay->height());
        QImage drawn((QSizeF(extent) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        overlay->render(&drawn, origin, QRegion(), QWidget::DrawChildren);

        // Along a device row and a device column within the first screen pixel, the lines: one
        // device pixel each, where the pixel of the screen begins.
        const int screenPixels = std::min(overlay->width(), overlay->height()) / factor;
        const int within = qRound((origin.y() + factor / 2.0) * ratio);
        const int across = qRound((origin.x() + factor / 2.0) * ratio);
        for (const bool columns : {true, false}) {
            const int start = columns ? origin.x() : origin.y();
            QList<int> lines;
            QList<int> expected;
            for (int pixel = 0; pixel < screenPixels; ++pixel) {
                expected << qRound((start + pixel * factor) * ratio);
                const int last = qRound((start + (pixel + 1) * factor) * ratio) - 1;
                for (int device = expected.back(); device <= last; ++device) {
                    const QPoint at = columns ? QPoint(device, within) : QPoint(across, device);
                    if (qAlpha(drawn.pixel(at)) != 0)
                        lines << device;
                }
            }
            QCOMPARE(lines, expected);
            // Evenly placed: within half a device pixel of where the line lies unrounded.
            for (int pixel = 0; pixel < screenPixels; ++pixel)
                QVERIFY(std::abs(expected[pixel] - (start + pixel * factor) * ratio) <= 0.5);
        }
    }
}

void PixelRatioTest::renderedAtRatioOne()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto render = [&folder](const QString& name, bool scaled) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!scaled)
            environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        QProcess program;
        program.setProcessEnvironment(environment);
        const QString picture = folder.filePath(name);
        program.start(
            QStringLiteral(TARVILO_BINARY),
            {QStringLiteral("--render"), picture, QStringLiteral("--scale"), QStringLiteral("2")});
        const bool finished = program.waitForFinished(60'000) && program.exitCode() == 0;
        return finished ? QImage(picture) : QImage();
    };
    const QImage unscaled = render(QStringLiteral("unscaled.png"), false);
    QCOMPARE(unscaled.size(), QSize(976, 648));
    QCOMPARE(render(QStringLiteral("scaled.png"), true), unscaled);
}

QTEST_MAIN(PixelRatioTest)
#include "PixelRatioTest.moc"
