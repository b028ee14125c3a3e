// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QImage>
#include <QTest>

// What the PNG header says about how a picture is stored.
struct PngStorage
{
    // Stays -1 when the header cannot be read, which matches no expected value.
    int colourType = -1; // 2 RGB, 3 palette, 6 RGB with alpha
    int bitDepth = -1;
};

namespace {

constexpr int rgb = 2;
constexpr int palette = 3;
constexpr int rgbWithAlpha = 6;

// Takes the storage from the file's own bytes, because the pixel format of a loaded QImage need
// not be the one in the file.
PngStorage readStorage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Signature (8 bytes), IHDR length and type (8), width and height (8), then depth and type.
    const QByteArray header = file.read(26);
    // A shorter file would make the accesses to bytes 24 and 25 below run past the end.
    if (header.size() < 26)
        return {};
    // The file has the depth at byte 24 and the colour type at byte 25, the struct has them the
    // other way round. The casts keep a byte above 127 from turning negative where char is signed.
    return {static_cast<uchar>(header[25]), static_cast<uchar>(header[24])};
}

// Accepts a range of blues, since the route's pixels need not have one exact colour. Pure blue (0,
// 0, 255) passes; white has enough blue but fails on red and green.
bool isRouteBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 140;
}

// The pictures whose corners must be black. Those named image_ are left out, so a new glyph has to
// be added here as well as to the size table.
const QStringList glyphs{
    QStringLiteral(":/pictures/glyph_route.png"),
    QStringLiteral(":/pictures/glyph_pan.png"),
    QStringLiteral(":/pictures/glyph_north.png"),
    QStringLiteral(":/pictures/glyph_birdview.png"),
    QStringLiteral(":/pictures/glyph_center.png"),
    QStringLiteral(":/pictures/glyph_zoomin.png"),
    QStringLiteral(":/pictures/glyph_zoomout.png"),
    QStringLiteral(":/pictures/glyph_distance.png"),
    QStringLiteral(":/pictures/glyph_menu.png"),
    QStringLiteral(":/pictures/glyph_schematic.png"),
    QStringLiteral(":/pictures/glyph_schematic2.png"),
    QStringLiteral(":/pictures/glyph_routeinfo.png"),
    QStringLiteral(":/pictures/glyph_nextinfo.png"),
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data runs before the test of the same
// name and fills the table whose rows that test is then called with, one at a time.
class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsWithItsSizeAndStorage_data();
    void loadsWithItsSizeAndStorage();
    void glyphCornersArePureBlack_data();
    void glyphCornersArePureBlack();
    void transparentImageButtonsHaveNoPureWhite_data();
    void transparentImageButtonsHaveNoPureWhite();
    void mapRouteCrossesTheMiddle();
    void iconHasTransparentCorners();
};

void PicturesTest::loadsWithItsSizeAndStorage_data()
{
    // The column names and types must agree with the QFETCH lines of the test, which look the
    // values up by name while it runs.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("bitDepth");

    // The path serves as the row's name too, so a failure names the picture. The last two numbers
    // are the colour type and the bits per sample.
    const auto row = [](const char* path, int width, int height, int colourType, int bitDepth) {
        QTest::newRow(path) << QString::fromLatin1(path) << QSize(width, height) << colourType
                            << bitDepth;
    };
    row(":/pictures/schematic_background.png", 240, 320, palette, 8);
    row(":/pictures/map_background.png", 240, 320, palette, 8);
    row(":/pictures/glyph_route.png", 24, 24, rgb, 8);
    row(":/pictures/glyph_pan.png", 24, 24, rgb, 8);
    row(":/pictures/glyph_north.png", 24, 24, rgb, 8);
    row(":/pictures/glyph_birdview.png", 36, 21, rgb, 8);
    row(":/pictures/glyph_center.png", 24, 24, rgb, 8);
    row(":/pictures/glyph_zoomin.png", 24, 24, rgb, 8);
    row(":/pictures/glyph_zoomout.png", 24, 24, rgb, 8);
    row(":/pictures/image_zoomwin.png", 24, 113, palette, 4);
    row(":/pictures/glyph_distance.png", 43, 28, rgb, 8);
    row(":/pictures/image_distance1.png", 50, 64, rgb, 8);
    row(":/pictures/glyph_menu.png", 17, 14, rgb, 8);
    row(":/pictures/image_statusline.png", 237, 15, rgb, 8);
    row(":/pictures/image_tabs.png", 150, 19, rgb, 8);
    row(":/pictures/glyph_schematic.png", 60, 60, rgb, 8);
    row(":/pictures/glyph_schematic2.png", 16, 28, rgb, 8);
    row(":/pictures/glyph_routeinfo.png", 60, 57, rgb, 8);
    row(":/pictures/glyph_nextinfo.png", 60, 59, rgb, 8);
    row(":/icons/tarvilo.png", 64, 64, rgbWithAlpha, 8);
}

void PicturesTest::loadsWithItsSizeAndStorage()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, colourType);
    QFETCH(int, bitDepth);

    const QImage image(path);
    // Comes first because a picture that is missing or cannot be decoded gives a null image, and
    // the message then says which one. A failed check leaves the function.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    const PngStorage storage = readStorage(path);
    QCOMPARE(storage.colourType, colourType);
    QCOMPARE(storage.bitDepth, bitDepth);
}

void PicturesTest::glyphCornersArePureBlack_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path : glyphs)
        QTest::newRow(qPrintable(path)) << path;
}

// A glyph's black lets the button's black face show through, so its edge must be exactly black.
void PicturesTest::glyphCornersArePureBlack()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    // The last pixel lies one before the size: a picture 24 wide has its right corners at x = 23.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        // The comparison includes alpha, and qRgb means fully opaque, so a transparent black
        // corner would fail as well.
        QCOMPARE(image.pixel(corner), qRgb(0, 0, 0));
    }
}

void PicturesTest::transparentImageButtonsHaveNoPureWhite_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("tabs") << QStringLiteral(":/pictures/image_tabs.png");
    QTest::newRow("distance gauge") << QStringLiteral(":/pictures/image_distance1.png");
}

// These pictures sit on see-through image buttons, where pure white shows the map beneath;
// they are meant to cover their whole rectangle, so not a single pixel may be pure white.
void PicturesTest::transparentImageButtonsHaveNoPureWhite()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the exact value counts: (255, 255, 254) passes. The first hit ends the test and
            // reports its position.
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("pure white at %1,%2").arg(x).arg(y)));
        }
    }
}

void PicturesTest::mapRouteCrossesTheMiddle()
{
    const QImage map(QStringLiteral(":/pictures/map_background.png"));
    // At a width of 240 this visits x = 20, 24 and so on up to 236, which makes 55 columns.
    QVERIFY(!map.isNull());
    // Every fourth column of the visible map middle, from the destination flag to the right edge.
    for (int x = 20; x < map.width(); x += 4) {
        bool found = false;
        // Looks at the 80 rows from 110 to 189 and stops at the first blue pixel, so one pixel is
        // enough for a column.
        for (int y = 110; y < 190 && !found; ++y)
            found = isRouteBlue(map.pixel(x, y));
        // A gap in the route thus fails with the first sampled column that has none of it.
        QVERIFY2(found, qPrintable(QStringLiteral("no route in column %1").arg(x)));
    }
}

void PicturesTest::iconHasTransparentCorners()
{
    const QImage icon(QStringLiteral(":/icons/tarvilo.png"));
    QVERIFY(!icon.isNull());
    // Samples the top left pixel for full transparency, and below it the centre, (32, 32) in a 64
    // × 64 icon, for full opacity. The second check keeps an entirely empty icon from passing.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

// Supplies main with the application object. The include after it is needed because a Q_OBJECT
// class defined in a .cpp file gets its generated code from there.
QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
