// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TBI_Button.h"
#include "widgets/TBI_ImageButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <limits>

namespace {

// Together with Min this marks the ends of what a 32-bit bounds field holds. Rows that use them
// make position plus size leave that range: Max + Max is 4294967294.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
// The panel, the widget beneath and the control's face have distinct colours, so one probed pixel
// tells which of the three is showing there.
const QColor PanelColour(40, 60, 200);
const QColor BeneathColour(0, 160, 0);
const QColor FaceColour(250, 200, 0);

// A 100 × 100 panel with a plain widget covering it, beneath the control under test.
class Panel : public QWidget
{
public:
    // beneath already exists when this body runs, because its member initialiser comes first.
    // Being the oldest child it is also lowest in the stack, so a control made later on the panel
    // covers it.
    Panel()
    {
        setAutoFillBackground(true);
        setPalette(QPalette(PanelColour));
        resize(100, 100);
        beneath->setGeometry(0, 0, 100, 100);
        beneath->setAutoFillBackground(true);
        // beneath gets a palette of its own. Without it, it would inherit the panel's window
        // colour, and the two could not be told apart.
        QPalette colours(PanelColour);
        colours.setColor(QPalette::Window, BeneathColour);
        beneath->setPalette(colours);
    }

    // Draws the panel and its children afresh on every call, which works without the panel being
    // on screen. The image counts device pixels, so x and y match panel coordinates at a device
    // pixel ratio of 1.
    QColor pixel(int x, int y) { return grab().toImage().pixelColor(x, y); }

    // A button at bounds on the panel, shown; nullptr when the panel never appears on screen.
    TBI_Button* shownButton(const ControlBounds& bounds)
    {
        auto* button = new TBI_Button(this);
        button->setBounds(bounds);
        show();
        // The panel owns the button in either case, so nothing leaks when nullptr is returned.
        // Callers must check the pointer before they use it.
        return QTest::qWaitForWindowExposed(this) ? button : nullptr;
    }

    QWidget* beneath = new QWidget(this);
};

// A picture of the given size in which every pixel has its own colour, from its position.
QImage numbered(int width, int height)
{
    // Colour channels end at 255, so at most 13 columns and rows work: index 12 gives 10 + 20 * 12
    // = 250, while 13 would give 270. Blue stays at 128, which keeps every pixel different from
    // FaceColour with its blue of 0.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(10 + 20 * x, 10 + 20 * y, 128));
    }
    return image;
}

} // namespace

// Checks the two button controls from outside, by sending mouse and key events and by comparing
// pixels of grabbed images. Qt Test runs each private slot as a test, and a slot with a _data twin
// runs once per row of that table. Each run builds its own Panel on the stack, which owns the
// controls made on it, so no state passes from one row to the next.
class BiControlTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsBoundsExactly_data();
    void keepsBoundsExactly();
    void hugeStretchedPictureDrawsOnlyWhatShows();
    void clicksOnLeftPressAndReleaseInside_data();
    void clicksOnLeftPressAndReleaseInside();
    void cancelledPressReportsNoClick();
    void edgeSinksWhileLeftButtonHeld();
    void neverTakesFocus();
    void glyphCentredAndCutOff_data();
    void glyphCentredAndCutOff();
    void glyphBackgroundShowsFace();
    void captionCentredOnOneLine();
    void imageButtonLooks_data();
    void imageButtonLooks();
};

void BiControlTest::keepsBoundsExactly_data()
{
    QTest::addColumn<ControlBounds>("bounds");
    QTest::addColumn<bool>("coversProbe"); // the panel's pixel 50, 50

    QTest::newRow("ordinary") << ControlBounds{40, 40, 20, 20} << true;
    // An empty or negative extent covers no pixel, so the probe shows the widget beneath, yet the
    // odd numbers must still be read back unchanged.
    QTest::newRow("zero width") << ControlBounds{40, 40, 0, 20} << false;
    QTest::newRow("negative height") << ControlBounds{40, 40, 20, -5} << false;
    QTest::newRow("both negative") << ControlBounds{40, 40, Min, Min} << false;
    QTest::newRow("widest at the far right") << ControlBounds{Max, Max, Max, Max} << false;
    // The right edge is Min + Max = -1, so the control ends just left of the panel's column 0.
    QTest::newRow("widest from the far left") << ControlBounds{Min, Min, Max, Max} << false;
    // The rows 0 to 99 would include the probe, but the columns again end at -1, one pixel short
    // of the view.
    QTest::newRow("from far left into view") << ControlBounds{Min, 0, Max, 100} << false;
    // The columns run to -1000000000 + 2147483647 = 1147483647 and the rows to 2147483642, so the
    // probe is well inside.
    QTest::newRow("across everything") << ControlBounds{-1'000'000'000, -5, Max, Max} << true;
    // From -30 with a size of 100 the control reaches up to 70, beyond the probe at 50.
    QTest::newRow("negative start into view") << ControlBounds{-30, -30, 100, 100} << true;
}

void BiControlTest::keepsBoundsExactly()
{
    QFETCH(ControlBounds, bounds);
    QFETCH(bool, coversProbe);

    Panel panel;
    auto* button = new TBI_Button(&panel);
    button->setFaceColour(FaceColour);
    button->setBounds(bounds);

    // The bounds must come back as given even where a QWidget's own geometry cannot hold them,
    // since Qt limits a widget's size to 16777215 each way.
    QCOMPARE(button->bounds(), bounds);
    // An uncovered probe shows beneath, not the panel, because beneath fills the panel completely.
    QCOMPARE(panel.pixel(50, 50), coversProbe ? FaceColour : BeneathColour);
}

void BiControlTest::hugeStretchedPictureDrawsOnlyWhatShows()
{
    Panel panel;
    auto* button = new TBI_ImageButton(&panel);
    button->setImage(numbered(2, 2));
    button->setStretch(true);
    // The picture's four pixels each cover about a quarter of the 32-bit plane; the panel lies
    // in its top-left quarter.
    button->setBounds({-1'000'000'000, -1'000'000'000, Max, Max});

    // The picture's first column ends near -1000000000 + 1073741823 = 73741823, far to the right
    // of the panel, and the same holds for its first row. The probe must therefore have the colour
    // of pixel 0, 0. Scaling the whole picture first would need about 4.6 * 10^18 pixels, more
    // than memory can hold.
    QCOMPARE(panel.pixel(50, 50), numbered(2, 2).pixelColor(0, 0));
}

// Release points are in the control's own coordinates. It is 20 wide, so its last column is 19: x
// = 15 is inside and x = 25 is outside.
void BiControlTest::clicksOnLeftPressAndReleaseInside_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left, released inside") << Qt::LeftButton << QPoint(15, 5) << 1;
    QTest::newRow("left, released outside") << Qt::LeftButton << QPoint(25, 5) << 0;
    QTest::newRow("right, released inside") << Qt::RightButton << QPoint(15, 5) << 0;
}

void BiControlTest::clicksOnLeftPressAndReleaseInside()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(int, clicks);

    Panel panel;
    auto* control = panel.shownButton({10, 10, 20, 10});
    QVERIFY(control);
    QSignalSpy clicked(control, &BiControl::clicked);

    QTest::mousePress(control, button, {}, QPoint(5, 5));
    // The pointer moves to the release point while the button is held, as in a real drag, so the
    // control sees it leave before the release arrives.
    QTest::mouseMove(control, release);
    QTest::mouseRelease(control, button, {}, release);

    QCOMPARE(clicked.count(), clicks);
    // However the press ended, the control must not stay down, or it would look held with no
    // button pressed.
    QVERIFY(!control->isDown());
}

void BiControlTest::cancelledPressReportsNoClick()
{
    Panel panel;
    auto* control = panel.shownButton({10, 10, 20, 10});
    QVERIFY(control);
    QSignalSpy clicked(control, &BiControl::clicked);

    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    control->cancelPress();
    QVERIFY(!control->isDown());
    // The mouse button still counts as held here. A move inside the control must not take up the
    // cancelled press again, although a move back inside sinks a control whose press is still
    // valid.
    QTest::mouseMove(control, QPoint(6, 5));
    QVERIFY(!control->isDown());
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(6, 5));
    QCOMPARE(clicked.count(), 0);

    // The next press and release is a click again.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void BiControlTest::edgeSinksWhileLeftButtonHeld()
{
    Panel panel;
    auto* control = panel.shownButton({10, 10, 30, 20});
    QVERIFY(control);
    const QRgb light = control->palette().color(QPalette::Light).rgb();
    const QRgb dark = control->palette().color(QPalette::Dark).rgb();
    // With equal colours the comparisons below would hold for a raised and a sunken edge alike and
    // prove nothing.
    QVERIFY(light != dark);
    const auto edges = [&panel] { // top row, bottom row
        // The control covers columns 10 to 39 and rows 10 to 29 of the panel, so these are its
        // first and last rows. Column 20 keeps clear of the corners, where the two edge colours
        // meet.
        return std::pair{panel.pixel(20, 10).rgb(), panel.pixel(20, 29).rgb()};
    };

    QCOMPARE(edges(), std::pair(light, dark));
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(control->isDown());
    QCOMPARE(edges(), std::pair(dark, light));
    // Dragged off the control it pops up, and back on it sinks again.
    QTest::mouseMove(control, QPoint(50, 5));
    // After a move the look is polled until it matches, while after a press or release it is
    // compared at once. The point 50, 5 is outside because the control is only 30 wide.
    QTRY_COMPARE(edges(), std::pair(light, dark));
    QTest::mouseMove(control, QPoint(6, 5));
    QTRY_COMPARE(edges(), std::pair(dark, light));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(6, 5));
    QCOMPARE(edges(), std::pair(light, dark));
}

void BiControlTest::neverTakesFocus()
{
    Panel panel;
    auto* field = new QLineEdit(&panel);
    field->setGeometry(0, 60, 100, 20);
    auto* button = new TBI_Button(&panel);
    button->setBounds({0, 0, 50, 20});
    auto* image = new TBI_ImageButton(&panel);
    image->setBounds({50, 0, 50, 20});
    panel.show();
    // Only an active window gives a child keyboard focus, so the wait has to come before the field
    // can be focused.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
    // Tab looks for another widget that accepts focus. If either button did, the field would lose
    // it here, so this covers focus by keyboard as the clicks cover focus by mouse.
    QTest::keyClick(field, Qt::Key_Tab);

    QVERIFY(field->hasFocus());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
}

void BiControlTest::glyphCentredAndCutOff_data()
{
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QSize>("glyphSize");
    QTest::addColumn<QPoint>("glyphOrigin"); // where the glyph's top-left pixel lands

    // The origin is half the difference in size: (20 - 6) / 2 = 7 and (16 - 4) / 2 = 6.
    QTest::newRow("smaller glyph") << QSize(20, 16) << QSize(6, 4) << QPoint(7, 6);
    // Differences of 15 and 13 also give 7 and 6, so the spare pixel ends up at the right and at
    // the bottom.
    QTest::newRow("odd pixel left over") << QSize(21, 17) << QSize(6, 4) << QPoint(7, 6);
    // A larger glyph starts outside the button: (6 - 10) / 2 = -2 and (6 - 12) / 2 = -3, which
    // cuts it off equally at opposite sides.
    QTest::newRow("larger glyph cut off") << QSize(6, 6) << QSize(10, 12) << QPoint(-2, -3);
    QTest::newRow("wider, lower") << QSize(8, 30) << QSize(12, 6) << QPoint(-2, 12);
    // Halves are rounded down, not towards zero: -3 becomes -2 and -1 becomes -1. Plain integer
    // division in C++ would give -1 and 0 and shift the glyph by a pixel.
    QTest::newRow("odd pixel of a larger glyph") << QSize(7, 9) << QSize(10, 10) << QPoint(-2, -1);
}

void BiControlTest::glyphCentredAndCutOff()
{
    QFETCH(QSize, buttonSize);
    QFETCH(QSize, glyphSize);
    QFETCH(QPoint, glyphOrigin);

    Panel panel;
    auto* button = new TBI_Button(&panel);
    button->setFaceColour(FaceColour);
    const QImage glyph = numbered(glyphSize.width(), glyphSize.height());
    button->setGlyph(glyph);
    button->setBounds({30, 30, buttonSize.width(), buttonSize.height()});
    // The button is grabbed by itself, so image coordinates are the button's own and its place on
    // the panel does not matter.
    const QImage shown = button->grab().toImage();

    // Inside the edge, every pixel is either the glyph's pixel at that place or the face.
    for (int y = 1; y < buttonSize.height() - 1; ++y) {
        for (int x = 1; x < buttonSize.width() - 1; ++x) {
            const QPoint inGlyph = QPoint(x, y) - glyphOrigin;
            // The glyph's bottom-left pixel is expected to show the face, as its colour counts as
            // background. Because numbered() repeats no colour, this affects that one pixel: in
            // the first row it is 0, 3 of the glyph and 7, 9 of the button.
            const bool onGlyph = QRect(QPoint(0, 0), glyphSize).contains(inGlyph) &&
                                 inGlyph != QPoint(0, glyphSize.height() - 1);
            const QColor expected = onGlyph ? glyph.pixelColor(inGlyph) : FaceColour;
            QVERIFY2(shown.pixelColor(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void BiControlTest::glyphBackgroundShowsFace()
{
    Panel panel;
    auto* button = new TBI_Button(&panel);
    button->setFaceColour(FaceColour);
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(Qt::black);
    glyph.setPixelColor(4, 4, Qt::red);
    button->setGlyph(glyph);
    button->setBounds({0, 0, 10, 10});

    // An 8 pixel glyph in a 10 pixel button starts at 1, 1, so this is the red glyph pixel 4, 4.
    // The next probe is glyph pixel 2, 2, which is black like the bottom-left corner and so gives
    // way to the face.
    QCOMPARE(panel.pixel(5, 5), QColor(Qt::red));
    QCOMPARE(panel.pixel(3, 3), FaceColour);
}

void BiControlTest::captionCentredOnOneLine()
{
    Panel panel;
    auto* button = new TBI_Button(&panel);
    button->setFaceColour(Qt::black);
    button->setFontColour(Qt::white);
    button->setCaption(QStringLiteral("Mitte und mehr"));
    button->setBounds({0, 0, 100, 40});
    const QImage shown = button->grab().toImage();

    QRect ink;
    for (int y = 1; y < 39; ++y) {
        for (int x = 1; x < 99; ++x) {
            // On a black face any other colour is text, the grey of smoothed letter edges
            // included. The loops leave out the outermost pixels, where the button's edge is
            // drawn.
            if (shown.pixelColor(x, y) != QColor(Qt::black))
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    // The button's centre is 50, 20. Some tolerance is needed because the inked area depends on
    // the letters and the font and need not lie exactly in the middle of the line.
    QVERIFY2(qAbs(ink.center().x() - 50) <= 2, qPrintable(QString::number(ink.center().x())));
    QVERIFY2(qAbs(ink.center().y() - 20) <= 3, qPrintable(QString::number(ink.center().y())));
    // A caption broken at one of its blanks would need about two line heights, so this limit
    // proves that it stays on one line.
    QVERIFY(ink.height() < QFontMetrics(button->font()).height() + 2);

    // Too long for the button: cut off at both sides, not wrapped.
    button->setCaption(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW"));
    const QImage cut = button->grab().toImage();
    const auto inked = [&cut](int x) {
        for (int y = 1; y < 39; ++y) {
            if (cut.pixelColor(x, y) != QColor(Qt::black))
                return true;
        }
        return false;
    };
    // Columns 1 and 98 are the outermost inside the edge. Ink in both shows that the text runs on
    // to either side instead of starting at the left or being shortened.
    QVERIFY(inked(1) && inked(98));
}

void BiControlTest::imageButtonLooks_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("expected");

    // The picture is 4 × 4: two white columns, then two red ones; the button is 20 × 20.
    QTest::newRow("stretched, opaque, white")
        << true << false << QPoint(5, 10) << QColor(Qt::white);
    QTest::newRow("stretched, opaque, red") << true << false << QPoint(15, 10) << QColor(Qt::red);
    QTest::newRow("stretched, transparent, white")
        << true << true << QPoint(5, 10) << BeneathColour;
    QTest::newRow("stretched, transparent, red")
        << true << true << QPoint(15, 10) << QColor(Qt::red);
    // Unstretched, the picture sits in the button's top-left corner, so columns 1 and 3 hit white
    // and red. A centred picture would start at 8 and miss both probes.
    QTest::newRow("own size, opaque, white") << false << false << QPoint(1, 2) << QColor(Qt::white);
    QTest::newRow("own size, opaque, red") << false << false << QPoint(3, 2) << QColor(Qt::red);
    // Beyond the picture an opaque button shows the window colour it inherits from the panel, not
    // the widget beneath. Only a transparent one lets that widget through.
    QTest::newRow("own size, opaque, beyond") << false << false << QPoint(10, 10) << PanelColour;
    QTest::newRow("own size, transparent, white") << false << true << QPoint(1, 2) << BeneathColour;
    QTest::newRow("own size, transparent, red") << false << true << QPoint(3, 2) << QColor(Qt::red);
    QTest::newRow("own size, transparent, beyond")
        << false << true << QPoint(10, 10) << BeneathColour;
}

void BiControlTest::imageButtonLooks()
{
    QFETCH(bool, stretch);
    QFETCH(bool, transparent);
    QFETCH(QPoint, probe);
    QFETCH(QColor, expected);

    Panel panel;
    auto* button = new TBI_ImageButton(&panel);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 4; ++y) {
        picture.setPixelColor(0, y, Qt::white);
        picture.setPixelColor(1, y, Qt::white);
    }
    button->setImage(picture);
    button->setStretch(stretch);
    button->setTransparent(transparent);
    button->setBounds({40, 40, 20, 20});

    // The probe is given in button coordinates, so the button's position of 40, 40 is added to
    // find it on the panel.
    QCOMPARE(panel.pixel(40 + probe.x(), 40 + probe.y()), expected);
}

// Supplies main with a QApplication and runs the test class. The moc file must be included after
// it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(BiControlTest)
#include "BiControlTest.moc"
