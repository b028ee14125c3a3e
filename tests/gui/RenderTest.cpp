// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPictureFiles.h"
#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/RenderPreviews.h"
#include "gui/Unit1.h"
#include "gui/form/BuiltInPictures.h"
#include "gui/form/PreviewControls.h"
#include "layout/LayoutFile.h"
#include "layout/ProjectFile.h"
#include "layout/RectTable.h"
#include "layout/SkinElements.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cmath>
#include <sys/stat.h>

using tarvilo::PreviewControl;

namespace {

// Where the map screen starts in a rendered picture.
constexpr int MapX = 244;

// Builds a new form for each call, so nothing one test changes on a form can show up in another
// test's picture. At scale 1 one picture pixel is one form pixel, which lets the tests index the
// shot with design coordinates.
QImage renderDefaults()
{
    TForm1 form;
    return RenderPreviews(form, 1);
}

// Read from the palette of a live form instead of being written down as a constant, so the
// comparison follows whatever colour the panel has in the running application.
QRgb panelColour()
{
    TForm1 form;
    return form.Panel3->palette().color(QPalette::Window).rgb();
}

// The first pixel inside a control's edge whose colour differs from the control's glyph centred
// on a black face; empty when there is none. origin is the control's top-left in shot.
QString glyphMismatch(const QImage& shot, QPoint origin, QSize size, const QImage& glyph)
{
    // Centred, with an odd pixel left over at the right or bottom of the face.
    const auto start = [](int room) { return room >= 0 ? room / 2 : (room - 1) / 2; };
    // A negative room means the glyph is larger than the control. Plain division would round
    // towards zero there, so one is subtracted first to round down: room -3 gives -2, which cuts
    // two pixels on the left and one on the right. Room 5 gives 2 and leaves three on the right.
    const QPoint glyphOrigin(start(size.width() - glyph.width()),
                             start(size.height() - glyph.height()));
    // The bottom left pixel gives the glyph's transparent colour. Wherever that colour occurs in
    // the glyph, the black face is expected instead.
    const QRgb background = glyph.pixel(0, glyph.height() - 1);
    // The outermost ring of pixels is left out, so a control's edge may look different without a
    // mismatch. A control two pixels wide or high has nothing left to compare and counts as
    // matching.
    for (int y = 1; y < size.height() - 1; ++y) {
        for (int x = 1; x < size.width() - 1; ++x) {
            const QPoint inGlyph = QPoint(x, y) - glyphOrigin;
            QRgb expected = qRgb(0, 0, 0);
            // The bounds test has to come first: on a control larger than its glyph, inGlyph lies
            // outside the image for the pixels around it.
            if (glyph.rect().contains(inGlyph) && glyph.pixel(inGlyph) != background)
                expected = glyph.pixel(inGlyph);
            if (shot.pixel(origin + QPoint(x, y)) != expected)
                return QStringLiteral("pixel %1, %2 of the control").arg(x).arg(y);
        }
    }
    // A null string is also empty, which callers take as a match through isEmpty().
    return {};
}

// Design rectangles count from the left edge of their own screen, so a control on the map screen
// needs MapX added. Rows need no offset because both screens start at row 0.
QPoint mapOrigin(PreviewControl control)
{
    const tarvilo::TElementRect rect = tarvilo::DesignRect(control);
    return {MapX + rect.Left, rect.Top};
}

// What one call of the command line left behind: its exit status and the complete text of both
// output streams.
struct Run
{
    int status;
    QString out;
    QString err;
};

// Runs the command line inside the test process, with strings in place of the standard streams, so
// a test can compare status and messages directly.
Run runCommandLine(const QStringList& arguments)
{
    // The streams write into these strings through pointers. Declaring the strings first makes
    // them outlive the streams.
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The program name goes in front, as in argv, so callers pass just the arguments that follow
    // it.
    const int status =
        RunCommandLine(QStringList{QStringLiteral("tarvilo")} + arguments, outStream, errStream);
    return {status, out, err};
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// its _data partner. The slots share m_dir, so a file written for one row is still there for the
// next; a test that creates something must cope with finding it already present.
class RenderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void panelColourShows_data();
    void panelColourShows();
    void backgroundPicturesOneRowDown_data();
    void backgroundPicturesOneRowDown();
    void glyphCentredOnBlackFace_data();
    void glyphCentredOnBlackFace();
    void statusLineAtItsOwnSize();
    void zoomScaleStretched();
    void helpAndVersion();
    void refusesBadArguments_data();
    void refusesBadArguments();
    void rendersEnlargedWithSharpPixels_data();
    void rendersEnlargedWithSharpPixels();
    void rendersLayoutOfFile();
    void unreadableLayoutFile_data();
    void unreadableLayoutFile();
    void reportsUnwritablePicture_data();
    void reportsUnwritablePicture();
    void keepsWhatItWasGiven_data();
    void keepsWhatItWasGiven();
    void writesOverAnOlderPicture_data();
    void writesOverAnOlderPicture();

private:
    // Deleted with its contents when the test object goes. The _data slots build paths from it
    // too, which works because it exists before any slot runs.
    QTemporaryDir m_dir;
};

// Qt Test calls this before the other slots, so the forms are built in an application that is
// already set up. If a check fails here, the remaining tests are not run.
void RenderTest::initTestCase()
{
    SetUpApplication(*qApp);
    QVERIFY(m_dir.isValid());
}

// Areas that neither a picture nor a control should cover. The pictures are 240 x 320 and begin at
// row 1, so a screen of 244 x 324 leaves row 0, rows 321 to 323 and columns 240 to 243 to the
// panel.
void RenderTest::panelColourShows_data()
{
    QTest::addColumn<QRect>("area");

    QTest::newRow("line above the schematic picture") << QRect(0, 0, 244, 1);
    QTest::newRow("strip right of the schematic picture") << QRect(240, 0, 4, 324);
    QTest::newRow("strip below the schematic picture") << QRect(0, 321, 244, 3);
    QTest::newRow("strip right of btn_infobar") << QRect(237, 287, 2, 13);
    QTest::newRow("line above the map, beside the buttons") << QRect(MapX + 240, 0, 4, 1);
    QTest::newRow("strip right of the map picture") << QRect(MapX + 240, 0, 4, 324);
    // Starts one column further left than the strip above: the map picture is shifted left by one,
    // so its last column, 239, lands at MapX + 238 and leaves MapX + 239 free.
    QTest::newRow("strip right of the map, between zoom buttons") << QRect(MapX + 239, 177, 5, 1);
    QTest::newRow("strip below the map picture") << QRect(MapX, 321, 244, 3);
    QTest::newRow("strip right of btn_largedummy") << QRect(MapX + 237, 287, 2, 13);
}

void RenderTest::panelColourShows()
{
    QFETCH(QRect, area);

    const QImage shot = renderDefaults();
    // Two screens of 244 columns side by side. A failed QCOMPARE leaves the function, so the pixel
    // loops run on an image known to be large enough.
    QCOMPARE(shot.size(), QSize(488, 324));
    const QRgb panel = panelColour();
    // QRect::bottom() and right() name the last row and column inside the area, hence <=. For the
    // one-row area at the top, top and bottom are both 0.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            QVERIFY2(shot.pixel(x, y) == panel, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }
}

void RenderTest::backgroundPicturesOneRowDown_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("free");   // an area of the picture that no control covers
    QTest::addColumn<QPoint>("shift"); // where the picture's pixel 0, 0 lands in the shot

    // The picture's row 0 appears in row 1 of the shot, below the line of panel colour.
    QTest::newRow("schematic") << "schematic_background" << QRect(0, 0, 183, 120) << QPoint(0, 1);
    // With this shift column 0 would land at 243, left of the map screen, so the compared area
    // begins at column 1, which lands exactly at MapX.
    QTest::newRow("map, first column cut off")
        << "map_background" << QRect(1, 36, 190, 210) << QPoint(MapX - 1, 1);
}

void RenderTest::backgroundPicturesOneRowDown()
{
    QFETCH(QString, picture);
    QFETCH(QRect, free);
    QFETCH(QPoint, shift);

    const QImage shot = renderDefaults();
    const QImage background = Picture(picture);
    QCOMPARE(background.size(), QSize(240, 320));
    for (int y = free.top(); y <= free.bottom(); ++y) {
        for (int x = free.left(); x <= free.right(); ++x) {
            // The area is given in picture coordinates; adding shift turns them into shot
            // coordinates. The picture is compared unscaled, pixel for pixel.
            QVERIFY2(shot.pixel(QPoint(x, y) + shift) == background.pixel(x, y),
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
}

void RenderTest::glyphCentredOnBlackFace_data()
{
    QTest::addColumn<PreviewControl>("control");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QPoint>("screen");

    using enum PreviewControl;
    // The screen column carries the offset of the control's screen: MapX for buttons on the map,
    // 0, 0 for those on the schematic.
    QTest::newRow("route") << btn_route << "glyph_route" << QPoint(MapX, 0);
    QTest::newRow("birdview") << btn_birdview << "glyph_birdview" << QPoint(MapX, 0);
    QTest::newRow("distance") << btn_distance << "glyph_distance" << QPoint(MapX, 0);
    QTest::newRow("menu1") << btn_menu1 << "glyph_menu" << QPoint(0, 0);
    // This row and the next give glyphMismatch a negative room, so they check which side of an
    // oversized glyph is cut when the excess is odd.
    QTest::newRow("schematic, larger than its button")
        << btn_schematic << "glyph_schematic" << QPoint(0, 0);
    QTest::newRow("nextinfo, wider than its button")
        << btn_nextinfo << "glyph_nextinfo" << QPoint(0, 0);
}

void RenderTest::glyphCentredOnBlackFace()
{
    QFETCH(PreviewControl, control);
    QFETCH(QString, glyph);
    QFETCH(QPoint, screen);

    const QImage shot = renderDefaults();
    const tarvilo::TElementRect rect = tarvilo::DesignRect(control);
    // The expected position comes from the design rectangle and not from the form, so a form that
    // places the control elsewhere fails as well.
    const QString mismatch = glyphMismatch(shot, screen + QPoint(rect.Left, rect.Top),
                                           QSize(rect.Width, rect.Height), Picture(glyph));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The same strip is expected at row 286 of both screens, unscaled: picture pixel x, y sits at 286
// + y. The first column and the first and last rows are left out of the comparison.
void RenderTest::statusLineAtItsOwnSize()
{
    const QImage shot = renderDefaults();
    const QImage statusLine = Picture(u"image_statusline");
    QCOMPARE(statusLine.size(), QSize(237, 15));
    for (const int screen : {0, MapX}) {
        for (int y = 1; y < 14; ++y) {
            for (int x = 1; x < 237; ++x)
                QCOMPARE(shot.pixel(screen + x, 286 + y), statusLine.pixel(x, y));
        }
    }
}

void RenderTest::zoomScaleStretched()
{
    const QImage shot = renderDefaults();
    const QImage scale = Picture(u"image_zoomwin");
    QCOMPARE(scale.size(), QSize(24, 113));
    const QPoint origin = mapOrigin(PreviewControl::btn_zoomwin);
    // Compares columns 1 to 22 of the 24, leaving out the control's left and right edge.
    const auto rowsMatch = [&](int shotRow, int pictureRow) {
        for (int x = 1; x < 23; ++x) {
            if (shot.pixel(origin + QPoint(x, shotRow)) != scale.pixel(x, pictureRow))
                return false;
        }
        return true;
    };

    // Each of the 108 rows shows the picture row at its place scaled by 113 / 108, give or take
    // the rounding of one row.
    bool unscaledWouldDiffer = false;
    for (int y = 1; y < 107; ++y) {
        // Maps the centre of a shot row into the picture. For y = 50 this is 50.5 * 113 / 108 =
        // 52.8, so picture rows 51 to 53 are accepted.
        const double mapped = (y + 0.5) * 113.0 / 108.0;
        // Clamped to the picture's rows 0 to 112, so a row near either end cannot make rowsMatch
        // read outside the image.
        const int low = std::max(0, int(std::floor(mapped)) - 1);
        const int high = std::min(112, int(std::floor(mapped)) + 1);
        bool found = false;
        for (int row = low; row <= high && !found; ++row)
            found = rowsMatch(y, row);
        QVERIFY2(found, qPrintable(QStringLiteral("row %1").arg(y)));
        // Neighbouring rows of the picture may look alike, so the search above could accept a
        // scale drawn without stretching. At least one row must therefore differ from the picture
        // row of the same number.
        unscaledWouldDiffer = unscaledWouldDiffer || !rowsMatch(y, y);
    }
    QVERIFY(unscaledWouldDiffer);
}

void RenderTest::helpAndVersion()
{
    const Run help = runCommandLine({QStringLiteral("--help")});
    QCOMPARE(help.status, ExitSuccess);
    // Looks for fragments instead of the full text, so the wording around them can change. The
    // version below is compared exactly, including its line end.
    for (const char* part : {"Aufruf:", "--render <Bild>", "--scale <N>", "--version", "[Datei]"})
        QVERIFY2(help.out.contains(QLatin1StringView(part)), part);
    QVERIFY(help.err.isEmpty());

    const Run version = runCommandLine({QStringLiteral("--version")});
    QCOMPARE(version.status, ExitSuccess);
    QCOMPARE(version.out, QStringLiteral("tarvilo 0.1.1\n"));
}

// Each row breaks one rule of the command line and names a fragment that must occur in the
// message, mostly the offending value in its German quotes.
void RenderTest::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says"); // a part of the message

    // A relative name on purpose: the test makes m_dir the current folder, so a picture written by
    // mistake would land where the final check looks for it.
    const QString picture = QStringLiteral("never.png");
    QTest::newRow("unknown option") << QStringList{"--render", picture, "--bogus"} << "„bogus“";
    QTest::newRow("no picture name") << QStringList{"--render"} << "„--render“";
    QTest::newRow("empty picture name")
        << QStringList{"--render", ""} << "Nach --render fehlt der Name der PNG-Datei.";
    // 0 and 9 lie just outside the scales that work; 1 and 8 are rendered in
    // rendersEnlargedWithSharpPixels.
    QTest::newRow("scale 0") << QStringList{"--render", picture, "--scale", "0"} << "„0“";
    QTest::newRow("scale 9") << QStringList{"--render", picture, "--scale", "9"} << "„9“";
    // Starts with a valid digit, so a parser that stops at the first letter would wrongly take it
    // as 2.
    QTest::newRow("scale not a number")
        << QStringList{"--render", picture, "--scale", "2x"} << "„2x“";
    QTest::newRow("scale without render") << QStringList{"--scale", "2"} << "--render";
    QTest::newRow("file without render") << QStringList{"layout.ini"} << "--render";
    QTest::newRow("two files") << QStringList{"--render", picture, "a.ini", "b.ini"} << "2";
    QTest::newRow("zoom 5") << QStringList{"--zoom", "5"} << "„5“";
    QTest::newRow("zoom without value") << QStringList{"--zoom"} << "„--zoom“";
    QTest::newRow("zoom with render")
        << QStringList{"--render", picture, "--zoom", "2"} << "--scale";
    QTest::newRow("unknown transparent colour")
        << QStringList{"--render", picture, "--transparent-colour", "rot"} << "„rot“";
    // Has no --render, so it checks that a bad colour is also refused on the way to opening the
    // window.
    QTest::newRow("unknown transparent colour for the window")
        << QStringList{"--transparent-colour", "Weiss"} << "links-unten";
}

void RenderTest::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);

    QDir::setCurrent(m_dir.path());
    const Run run = runCommandLine(arguments);

    QCOMPARE(run.status, ExitBadArguments);
    QVERIFY(run.out.isEmpty());
    // Exactly one line: the prefix at the start, a single line feed, and that one at the very end.
    QVERIFY2(run.err.startsWith(u"tarvilo: ") && run.err.count(u'\n') == 1 &&
                 run.err.endsWith(u'\n'),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    // German quotes, as in every message of the program.
    QVERIFY2(!run.err.contains(u'\'') && !run.err.contains(u'"'), qPrintable(run.err));
    // The refusal has to come before any output, so not even an empty picture may exist.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.png"))));
}

void RenderTest::rendersEnlargedWithSharpPixels_data()
{
    QTest::addColumn<int>("scale");

    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("8") << 8;
}

void RenderTest::rendersEnlargedWithSharpPixels()
{
    QFETCH(int, scale);

    // The scale is part of the name, so a row cannot pass by reading the picture an earlier row
    // left in the shared folder.
    const QString target = m_dir.filePath(QStringLiteral("scaled-%1.png").arg(scale));
    const Run run = runCommandLine({"--render", target, "--scale", QString::number(scale)});
    QCOMPARE(run.status, ExitSuccess);
    QVERIFY(run.out.isEmpty() && run.err.isEmpty());

    const QImage picture(target);
    const QImage original = renderDefaults();
    QCOMPARE(picture.size(), QSize(488, 324) * scale);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Integer division maps a block of scale x scale pixels to one original pixel: at
            // scale 3, columns 6 to 8 all show column 2. Any smoothing between blocks would fail.
            // The message is built just for a mismatch, as scale 8 means about ten million
            // comparisons.
            if (picture.pixel(x, y) != original.pixel(x / scale, y / scale))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// Moves one button through a layout file, then checks both its new place and the place it left.
void RenderTest::rendersLayoutOfFile()
{
    tarvilo::RectTable layout;
    const tarvilo::TElementRect moved{48, 35, 100, 150};
    layout.setRect(PreviewControl::btn_route, moved);
    const QString file = m_dir.filePath(QStringLiteral("moved.ini"));
    tarvilo::WriteLayoutFile(QFile::encodeName(file).toStdString(), layout);
    const QString target = m_dir.filePath(QStringLiteral("moved.png"));

    QCOMPARE(runCommandLine({"--render", target, file}).status, ExitSuccess);

    const QImage shot(target);
    // Uses the moved size as well as the position, so the glyph must be centred anew in the 100 x
    // 150 face.
    const QString mismatch =
        glyphMismatch(shot, QPoint(MapX + moved.Left, moved.Top), QSize(moved.Width, moved.Height),
                      Picture(u"glyph_route"));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Where the button stood, the map now shows, shifted one pixel as the picture is.
    const QImage map = Picture(u"map_background");
    // Rows 1 to 33 lie above the moved button, whose top is at 35. Shot column 20 shows picture
    // column 21 and row y shows row y - 1, the shift used in backgroundPicturesOneRowDown.
    for (int y = 1; y < 34; ++y)
        QCOMPARE(shot.pixel(MapX + 20, y), map.pixel(21, y - 1));
}

void RenderTest::unreadableLayoutFile_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("cause");

    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("no such file.ini"))
                             << "Datei nicht gefunden";
    QTest::newRow("folder") << m_dir.path() << "ist ein Ordner";
    // Just the path is formed here; the test itself creates the FIFO.
    QTest::newRow("FIFO") << m_dir.filePath(QStringLiteral("fifo.ini"))
                          << "keine gewöhnliche Datei";
    QTest::newRow("device") << "/dev/null"
                            << "keine gewöhnliche Datei";
}

void RenderTest::unreadableLayoutFile()
{
    QFETCH(QString, layout);
    QFETCH(QString, cause);
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.ini"));
    // mkfifo fails on a name that exists, and the rows share m_dir, so the first row creates the
    // FIFO and later ones find it. A plain open for reading would wait for a writer and hang the
    // test, so the program has to refuse it by its type.
    QVERIFY(QFile::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString target = m_dir.filePath(QStringLiteral("unread.png"));

    const Run run = runCommandLine({"--render", target, layout});

    // The arguments themselves are well formed, so this is ExitFailure and not ExitBadArguments.
    QCOMPARE(run.status, ExitFailure);
    // Passing both values to one arg() call fills the places in a single pass, so a percent sign
    // in a path is not taken for a place marker.
    QCOMPARE(run.err,
             QStringLiteral("tarvilo: „%1“ kann nicht gelesen werden: %2.\n").arg(layout, cause));
    QVERIFY(!QFile::exists(target));
}

void RenderTest::reportsUnwritablePicture_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("cause");

    // Here the target cannot be written at all, which is ExitFailure. Targets refused to protect
    // an existing file are in keepsWhatItWasGiven and give ExitBadArguments.
    QTest::newRow("missing folder")
        << m_dir.filePath(QStringLiteral("no such folder/x.png")) << "Ordner nicht gefunden";
    QTest::newRow("a folder") << m_dir.path() << "ist ein Ordner";
}

void RenderTest::reportsUnwritablePicture()
{
    QFETCH(QString, target);
    QFETCH(QString, cause);
    const Run run = runCommandLine({"--render", target});
    QCOMPARE(run.status, ExitFailure);
    QCOMPARE(
        run.err,
        QStringLiteral("tarvilo: „%1“ kann nicht geschrieben werden: %2.\n").arg(target, cause));
}

void RenderTest::keepsWhatItWasGiven_data()
{
    QTest::addColumn<QStringList>("arguments"); // in the folder "given"
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("says");

    QTest::newRow("layout named as the output")
        << QStringList{"--render", "layout.ini"} << "layout.ini"
        << "ist keine PNG-Datei";
    QTest::newRow("output is the layout")
        << QStringList{"--render", "layout.ini", "layout.ini"} << "layout.ini"
        << "ist die Layout-Datei dieses Aufrufs";
    // The names differ but lead to the same file, so comparing the text of the two arguments would
    // not be enough. The ./map.png row below checks the same for a different spelling.
    QTest::newRow("output is a link to the layout")
        << QStringList{"--render", "linked.png", "layout.ini"} << "linked.png"
        << "ist die Layout-Datei dieses Aufrufs";
    QTest::newRow("output is the map picture")
        << QStringList{"--map-picture", "map.png", "--render", "map.png", "layout.ini"} << "map.png"
        << "ist das Bild der Kartenansicht dieses Aufrufs";
    QTest::newRow("output is the schematic picture")
        << QStringList{"--schematic-picture", "map.png", "--render", "./map.png"} << "map.png"
        << "ist das Bild der Schemaansicht dieses Aufrufs";
    QTest::newRow("output is an element's picture")
        << QStringList{"--pictures", "skin", "--render", "skin/zoomin.png"} << "skin/zoomin.png"
        << "ist das Bild von „zoomin“ dieses Aufrufs";
    QTest::newRow("output is the project")
        << QStringList{"--render", "skin.tarvilo", "skin.tarvilo"} << "skin.tarvilo"
        << "ist das Projekt dieses Aufrufs";
    // The layout is not among the arguments; it is reached through the project file, which stores
    // it with its full path, while the output is given relative.
    QTest::newRow("output is the project's layout")
        << QStringList{"--render", "layout.ini", "skin.tarvilo"} << "layout.ini"
        << "ist die Layout-Datei dieses Aufrufs";
    QTest::newRow("FIFO") << QStringList{"--render", "fifo"} << "fifo"
                          << "ist keine gewöhnliche Datei";
    QTest::newRow("device") << QStringList{"--render", "/dev/null"} << "/dev/null"
                            << "ist keine gewöhnliche Datei";
}

void RenderTest::keepsWhatItWasGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, says);
    QDir given(m_dir.filePath(QStringLiteral("given")));
    QVERIFY(given.mkpath(QStringLiteral("skin")));
    // The rows use relative names, so the folder must be current before the files are created and
    // the command line runs.
    QDir::setCurrent(given.path());
    tarvilo::WriteLayoutFile("layout.ini", tarvilo::RectTable());
    // QFile::link does not replace an existing name, and the link of the previous row is still
    // there. Removing it deletes the link and not the layout behind it.
    QFile::remove(QStringLiteral("linked.png"));
    QVERIFY(QFile::link(QStringLiteral("layout.ini"), QStringLiteral("linked.png")));
    QVERIFY(PatternPicture(QSize(240, 320)).save(QStringLiteral("map.png")));
    QVERIFY(WriteElementPictures(given.filePath(QStringLiteral("skin"))));
    tarvilo::WriteProjectFile(
        "skin.tarvilo",
        {.layoutFile = QFile::encodeName(given.filePath("layout.ini")).toStdString()});
    QVERIFY(QFile::exists("fifo") || ::mkfifo("fifo", 0600) == 0);
    // Reads just regular files and gives an empty array for the FIFO and the device, since reading
    // the FIFO would block. A link is followed, so linked.png yields the bytes of the layout.
    const auto content = [&output] {
        QFile file(output);
        return QFileInfo(output).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                            : QByteArray();
    };
    const QByteArray before = content();

    const Run run = runCommandLine(arguments);

    QCOMPARE(run.status, ExitBadArguments);
    // The message quotes the target as it was typed, so the row with ./map.png expects that
    // spelling, while output holds the name used for reading the file.
    QCOMPARE(run.err,
             QStringLiteral("tarvilo: „%1“ %2; --render schreibt nur in eine neue Datei "
                            "oder über ein PNG-Bild.\n")
                 .arg(arguments.at(arguments.indexOf(QStringLiteral("--render")) + 1), says));
    QCOMPARE(content(), before);
}

void RenderTest::writesOverAnOlderPicture_data()
{
    QTest::addColumn<QByteArray>("before");

    QByteArray older;
    QBuffer buffer(&older);
    QVERIFY(PatternPicture(QSize(4, 4)).save(&buffer, "PNG"));
    QTest::newRow("older PNG") << older;
    // An empty file is no PNG either, but it holds nothing that could be lost, so it may be
    // overwritten.
    QTest::newRow("empty file") << QByteArray();
}

void RenderTest::writesOverAnOlderPicture()
{
    QFETCH(QByteArray, before);
    const QString target = m_dir.filePath(QStringLiteral("older.png"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(before);
    // Closing flushes the bytes to disk; until then the command line could find the file empty and
    // the PNG row would test the wrong case.
    file.close();

    const Run run = runCommandLine({"--render", target});

    QCOMPARE(run.status, ExitSuccess);
    // QImage's comparison also requires equal formats, so the rendered image is brought to the
    // format in which the opaque PNG is loaded.
    QCOMPARE(QImage(target), renderDefaults().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(RenderTest)
#include "RenderTest.moc"
