// SPDX-License-Identifier: GPL-3.0-or-later
// The designer's own pictures on the previews: how files are matched and read, what the previews
// then draw, pixel by pixel, and what the pictures change in the findings and the history.
#include "gui/pictures/SkinPictures.h"

#include "ModalAnswer.h"
#include "ShownWindow.h"
#include "SkinPictureFiles.h"
#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/RenderPreviews.h"
#include "gui/Unit1.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/files/FileNameBytes.h"
#include "gui/form/PreviewControls.h"
#include "gui/pictures/PictureCommands.h"
#include "gui/pictures/PictureFaces.h"
#include "gui/pictures/PictureFile.h"
#include "gui/pictures/PictureMatch.h"
#include "gui/pictures/ScreenFit.h"
#include "gui/pictures/SkinPicturesMenu.h"
#include "gui/preview/EditorStatusBar.h"
#include "gui/preview/LayoutWarnings.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ViewMenu.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"
#include "widgets/TRxSpinEdit.h"

#include <QAccessible>
#include <QBuffer>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUndoStack>
#include <QUrl>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

using tarvilo::PreviewControl;

namespace {

// Returns the number of elements when no section has that name. The results are used as subscripts
// without a check, so only names that exist in SkinElements may be asked for.
std::size_t indexOf(std::string_view section)
{
    for (std::size_t i = 0; i < tarvilo::SkinElements.size(); ++i)
        if (tarvilo::SkinElements[i].Section == section)
            return i;
    return tarvilo::SkinElements.size();
}

// The same index serves SkinElements and the element functions of SkinPictures, which take a
// position and not a name.
const std::size_t Zoomin = indexOf("zoomin");
const std::size_t Route = indexOf("route");

// Replaces an existing file, since opening it for writing alone truncates it. A short write counts
// as failure. The QFile is closed on return, so the content can be read as soon as the call is
// over.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A Windows bitmap of bits per pixel (1, 4, 8 or 24) as the classic painting programs write it:
// bottom-up rows padded to four bytes, a palette for the first three; pixel x, y has colour
// index (x + y) % colours, or for 24 bits the pattern's colour.
QByteArray bitmap(QSize size, int bits, QImage& expected)
{
    // 1 bit gives 2 colours, 4 bits 16 and 8 bits 256. With 24 bits there is no palette and the
    // count is 0.
    const int colours = bits < 24 ? 1 << bits : 0;
    const QImage pattern = PatternPicture(size, bits);
    expected = QImage(size, QImage::Format_RGB32);
    // Spreads red upwards and green downwards over the palette: of 16 colours, number 1 is (17,
    // 238, 97). It divides by colours - 1, so it must not be called for 24 bits.
    const auto paletteColour = [colours](int i) {
        return qRgb(i * 255 / (colours - 1), 255 - i * 255 / (colours - 1), (i * 97) % 256);
    };
    // Rounds a row up to whole groups of 32 bits. At 13 pixels, 1 bit needs 4 bytes, 4 bits need
    // 8, 8 bits need 16, and 24 bits need 40 for 39 bytes of colour.
    const int rowBytes = ((size.width() * bits + 31) / 32) * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
    // palette colour: at 62 for 1 bit, at 54 for 24 bits.
    const int offset = 14 + 40 + colours * 4;
    // The zero fill matters. Header fields not set below stay 0, among them the compression, where
    // 0 means none. The row padding stays 0, and the packed pixels are or-ed into empty bytes.
    QByteArray data(offset + rowBytes * size.height(), '\0');
    auto* bytes = reinterpret_cast<uchar*>(data.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(data.size()), bytes + 2);
    qToLittleEndian<quint32>(quint32(offset), bytes + 10);
    qToLittleEndian<quint32>(40, bytes + 14);
    qToLittleEndian<qint32>(size.width(), bytes + 18);
    // A positive height says that the bottom row comes first, which is the order in which the rows
    // are written below.
    qToLittleEndian<qint32>(size.height(), bytes + 22);
    qToLittleEndian<quint16>(1, bytes + 26);
    qToLittleEndian<quint16>(quint16(bits), bytes + 28);
    qToLittleEndian<quint32>(quint32(colours), bytes + 46);
    for (int i = 0; i < colours; ++i) {
        const QRgb colour = paletteColour(i);
        // A bitmap stores colours as blue, green, red. The fourth byte of each palette entry is
        // unused and stays 0.
        bytes[54 + i * 4] = uchar(qBlue(colour));
        bytes[54 + i * 4 + 1] = uchar(qGreen(colour));
        bytes[54 + i * 4 + 2] = uchar(qRed(colour));
    }
    for (int y = 0; y < size.height(); ++y) {
        // The top row of the picture goes last: with 7 rows, y = 0 is written as row 6 of the data
        // and y = 6 as row 0.
        uchar* row = bytes + offset + (size.height() - 1 - y) * rowBytes;
        for (int x = 0; x < size.width(); ++x) {
            if (bits == 24) {
                const QRgb colour = pattern.pixel(x, y);
                row[x * 3] = uchar(qBlue(colour));
                row[x * 3 + 1] = uchar(qGreen(colour));
                row[x * 3 + 2] = uchar(qRed(colour));
                expected.setPixel(x, y, colour);
                continue;
            }
            const int index = (x + y) % colours;
            const int bit = x * bits;
            // Packs the leftmost pixel into the highest bits of a byte. With 4 bits, x = 0 is
            // shifted by 4 and x = 1 by 0. With 1 bit, x = 9 lands in byte 1, shifted by 6. With 8
            // bits the shift is 0.
            row[bit / 8] |= uchar(index << (8 - bits - bit % 8));
            expected.setPixel(x, y, paletteColour(index));
        }
    }
    return data;
}

// A GIF of one transparent pixel.
const QByteArray TransparentGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                "\x00\x02\x02"
                                "D\x01\x00;",
                                43);

// The rendered image has Panel3 on the left and Panel2 beside it. A control of Panel2 is therefore
// moved right by the width of Panel3, while the others keep their position.
QRect controlRect(TForm1& form, PreviewControl control)
{
    QWidget* widget = form.previews().widget(control);
    const int left = widget->parentWidget() == form.Panel2 ? form.Panel3->width() : 0;
    return widget->geometry().translated(left, 0);
}

// The two screens rendered as --render draws them, without the findings' outlines.
QImage rendered(TForm1& form)
{
    // With 1 as the factor, a pixel of the image is a pixel of the form, which is what the
    // coordinates of controlRect() rely on.
    return RenderPreviews(form, 1);
}

} // namespace

class SkinPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesFileNames_data();
    void matchesFileNames();
    void fitsScreenPictures_data();
    void fitsScreenPictures();
    void readsFormats_data();
    void readsFormats();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void refusesCutPictures_data();
    void refusesCutPictures();
    void unsetPixelsAreZero();
    void keepsWhatCanBeShown_data();
    void keepsWhatCanBeShown();
    void newerPictureSupersedesOlder();
    void loadsFolders_data();
    void loadsFolders();
    void drawsElementPictures_data();
    void drawsElementPictures();
    void drawsScreenPictures_data();
    void drawsScreenPictures();
    void refusesLandscapeScreenPicture();
    void outlinesLetScreenPictureShow();
    void pictureSizeIsFindingAndAdopted();
    void toolTipAndDescriptionNamePicture();
    void changedFileReadAgain();
    void removingBringsBuiltInBack();
    void renderedWithPictures_data();
    void dropsFilesAndFolders_data();
    void dropsFilesAndFolders();
    void unreadablePicturesShownAndNothingElseChanged();
    void reloadReadsEveryPictureAgain();
    void reloadReadsPictureNotFoundBefore();
    void replacedScreenPictureEndsFitNotice();
    void countFollowsEveryPictureGivenOrTaken();
    void folderWithoutElementFilesNamedAsSuch();
    void corruptPictureToldOncePerVersion();
    void pictureComesBack_data();
    void pictureComesBack();
    void renderedWithPictures();

private:
    // One folder for all tests of the run. Files stay in it from test to test and some names are
    // used again, so a test must write the files it needs itself. Tests that count or list files
    // use a folder of their own.
    QTemporaryDir m_dir;
};

void SkinPicturesTest::initTestCase()
{
    SetUpApplication(*qApp);
    QVERIFY(m_dir.isValid());
}

void SkinPicturesTest::matchesFileNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("zoomin");
    QTest::addColumn<QStringList>("passedOver");

    QTest::newRow("exact") << QStringList{"zoomin.png"} << "zoomin.png" << QStringList{};
    QTest::newRow("case of name and extension")
        << QStringList{"ZoomIn.BMP"} << "ZoomIn.BMP" << QStringList{};
    // The rank of the extension decides, not the order in which the files are listed. The files
    // passed over are reported by the same rank.
    QTest::newRow("png before bmp before gif before jpg before jpeg")
        << QStringList{"zoomin.jpeg", "zoomin.gif", "zoomin.jpg", "zoomin.bmp", "zoomin.png"}
        << "zoomin.png" << QStringList{"zoomin.bmp", "zoomin.gif", "zoomin.jpg", "zoomin.jpeg"};
    // Names that differ only in case compete for the same element. Upper case sorts before lower
    // case, so "ZOOMIN.png" wins.
    QTest::newRow("same extension, first by name")
        << QStringList{"zoomin.png", "ZOOMIN.png"} << "ZOOMIN.png" << QStringList{"zoomin.png"};
    // Only the part after the last dot counts as the extension, so "zoomin.png.bak" is no PNG
    // here.
    QTest::newRow("other extension")
        << QStringList{"zoomin.tif", "zoomin.png.bak"} << "" << QStringList{};
    QTest::newRow("no extension or name")
        << QStringList{"zoomin", ".png", "zoomin."} << "" << QStringList{};
    QTest::newRow("longer name") << QStringList{"zoomin2.png", "btn_zoomin.png"} << ""
                                 << QStringList{};
}

void SkinPicturesTest::matchesFileNames()
{
    QFETCH(QStringList, files);
    QFETCH(QString, zoomin);
    QFETCH(QStringList, passedOver);

    // The matches come back in the order of the names asked for, so zoomin's is number 1. route is
    // asked for as well, to show that a name without a file gets an empty match instead of being
    // left out.
    const std::vector<PictureMatch> matches =
        MatchPictures(files, {QStringLiteral("route"), QStringLiteral("zoomin")});
    QCOMPARE(matches.size(), std::size_t(2));
    QCOMPARE(matches[1].file, zoomin);
    QCOMPARE(matches[1].passedOver, passedOver);
    QVERIFY(matches[0].file.isEmpty());
}

void SkinPicturesTest::fitsScreenPictures_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("factor");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QString>("text");

    using enum ScreenFit::Kind;
    const QRect whole(0, 0, 240, 320);
    QTest::newRow("screen size") << QSize(240, 320) << int(OneToOne) << 1 << whole << "";
    // An exact multiple of the screen in both directions is reduced by that whole factor and fills
    // the screen. No text is shown for it, as nothing had to be fitted.
    QTest::newRow("twice") << QSize(480, 640) << int(Reduced) << 2 << whole << "";
    QTest::newRow("three times") << QSize(720, 960) << int(Reduced) << 3 << whole << "";
    // 300 × 400 has the proportions of the screen but is 1.25 times its size. It fills the screen,
    // yet counts as fitted because the factor is not whole.
    QTest::newRow("same aspect, no multiple") << QSize(300, 400) << int(Fitted) << 1 << whole
                                              << "Bild 300 × 400 px, auf 240 × 320 eingepasst";
    // The smaller of 240 / 200 and 320 / 400 is 0.8, which gives 160 × 320. The 80 columns left
    // over are split evenly, so the picture starts at x = 40.
    QTest::newRow("narrow") << QSize(200, 400) << int(Fitted) << 1 << QRect(40, 0, 160, 320)
                            << "Bild 200 × 400 px, auf 240 × 320 eingepasst";
    // Small pictures are enlarged: 240 / 100 is 2.4, which gives 240 × 240, centred with 40 rows
    // free above and below.
    QTest::newRow("square") << QSize(100, 100) << int(Fitted) << 1 << QRect(0, 40, 240, 240)
                            << "Bild 100 × 100 px, auf 240 × 320 eingepasst";
    // The width is twice the screen's and the height three times, so no single factor fits both.
    // Scaled by a third, the picture becomes 160 × 320 and is centred.
    QTest::newRow("multiple of one side only")
        << QSize(480, 960) << int(Fitted) << 1 << QRect(0, 0, 160, 320).translated(40, 0)
        << "Bild 480 × 960 px, auf 240 × 320 eingepasst";
    // Refused pictures come with an empty target and the factor 1, so the factor alone does not
    // tell whether a picture can be used.
    QTest::newRow("landscape") << QSize(320, 240) << int(Refused) << 1 << QRect() << "";
    QTest::newRow("empty") << QSize(0, 320) << int(Refused) << 1 << QRect() << "";
}

void SkinPicturesTest::fitsScreenPictures()
{
    QFETCH(QSize, size);
    QFETCH(int, kind);
    QFETCH(int, factor);
    QFETCH(QRect, target);
    QFETCH(QString, text);

    const ScreenFit fit = FitToScreen(size);
    QCOMPARE(int(fit.kind), kind);
    QCOMPARE(fit.factor, factor);
    QCOMPARE(fit.target, target);
    QCOMPARE(FitText(size, fit), text);
}

void SkinPicturesTest::readsFormats_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QImage>("expected");

    QImage expected;
    for (const int bits : {1, 4, 8, 24}) {
        const QByteArray content = bitmap(QSize(13, 7), bits, expected);
        // The row keeps its own copy of the picture, so the next round may fill the same variable
        // again.
        QTest::addRow("BMP %d bits", bits) << QByteArray("b.bmp") << content << expected;
    }
    const QImage pattern = PatternPicture(QSize(48, 35));
    QTest::newRow("PNG") << QByteArray("p.png") << png(pattern) << pattern;
    QImage withAlpha = pattern.convertToFormat(QImage::Format_ARGB32);
    // One pixel is fully transparent, so the test sees whether the alpha channel survives the
    // reading.
    withAlpha.setPixel(3, 4, qRgba(0, 0, 0, 0));
    QTest::newRow("PNG with alpha") << QByteArray("a.png") << png(withAlpha) << withAlpha;
    QImage transparent(1, 1, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QTest::newRow("GIF, transparent") << QByteArray("t.gif") << TransparentGif << transparent;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage grey(16, 16, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    grey.save(&buffer, "JPEG", 100);
    QTest::newRow("JPEG") << QByteArray("j.jpg") << jpeg << grey;
    // The byte e4 followed by a plain letter is no valid UTF-8, so this name cannot take the usual
    // way through text.
    QTest::newRow("name not UTF-8") << QByteArray("zoom\xe4n.png") << png(pattern) << pattern;
    // The content decides about the format. A PNG that is called .bmp must be read as a PNG.
    QTest::newRow("extension not telling the format")
        << QByteArray("really-a-png.bmp") << png(pattern) << pattern;
}

void SkinPicturesTest::readsFormats()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QImage, expected);

    const QString path = FileNameText(FileNameBytes(m_dir.path()) + '/' + name);
    {
        // Written by its bytes: Qt would take a name that is no UTF-8 for text.
        FILE* out = std::fopen(FileNameBytes(path).constData(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite(content.constData(), 1, std::size_t(content.size()), out),
                 std::size_t(content.size()));
        // Closing writes out what is still buffered. It has to happen before the picture is read.
        std::fclose(out);
    }
    const PictureFile picture = ReadPicture(path, PictureUse::Element);
    ::unlink(FileNameBytes(path).constData());
    QVERIFY2(picture.isRead(), qPrintable(picture.error));
    QCOMPARE(picture.image.size(), expected.size());
    // JPEG changes the colours slightly, so its pixels may be off by 2 in grey. The other formats
    // must match exactly.
    const bool lossy = name.endsWith(".jpg");
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb got = picture.image.pixel(x, y);
            const QRgb want = expected.pixel(x, y);
            // The colour of a fully transparent pixel is never seen, and readers may differ in it,
            // so only its alpha is compared.
            if (qAlpha(want) == 0) {
                QCOMPARE(qAlpha(got), 0);
                continue;
            }
            QVERIFY2(lossy ? std::abs(qGray(got) - qGray(want)) <= 2 : got == want,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void SkinPicturesTest::refusesBadFiles_data()
{
    QTest::addColumn<QString>("name");
    // Each row brings a function that puts the bad file at the given path and tells whether that
    // worked. This allows for folders and links, which cannot be given as content.
    QTest::addColumn<std::function<bool(const QString&)>>("make");
    QTest::addColumn<QString>("reason");

    const QByteArray whole = png(PatternPicture(QSize(48, 35)));
    QTest::newRow("text") << "notes.png" << std::function([](const QString& path) {
        return writeFile(path, "Nur ein paar Worte.\n");
    }) << "kein Bild in einem bekannten Format";
    QTest::newRow("empty") << "empty.png"
                           << std::function([](const QString& path) { return writeFile(path, {}); })
                           << "leere Datei";
    // The bytes are captured by value because the function runs only after this one has returned.
    QTest::newRow("truncated") << "cut.png" << std::function([whole](const QString& path) {
        return writeFile(path, whole.first(whole.size() / 2));
    }) << "beschädigt oder unvollständig";
    QTest::newRow("claims 30000 × 30000") << "huge.png" << std::function([](const QString& path) {
        return writeFile(path, PngClaiming(QSize(30000, 30000)));
    }) << "zu groß (30000 × 30000 px, höchstens 4096 × 4096)";
    // The limit holds for each side: 10 × 5000 has few pixels, but 5000 is more than 4096.
    QTest::newRow("one side too long") << "tall.png" << std::function([](const QString& path) {
        return writeFile(path, PngClaiming(QSize(10, 5000)));
    }) << "zu groß (10 × 5000 px";
    // Makes nothing on purpose and reports success, so that the path stays free.
    QTest::newRow("missing") << "missing.png" << std::function([](const QString&) { return true; })
                             << "nicht gefunden";
    QTest::newRow("folder") << "folder.png"
                            << std::function([](const QString& path) { return QDir().mkdir(path); })
                            << "ist ein Ordner";
    // The link points to itself, so following it never arrives at a file.
    QTest::newRow("symbolic link loop") << "loop.png" << std::function([](const QString& path) {
        return ::symlink(qPrintable(path), qPrintable(path)) == 0;
    }) << "symbolische Verknüpfungen im Kreis";
}

void SkinPicturesTest::refusesBadFiles()
{
    QFETCH(QString, name);
    QFETCH(std::function<bool(const QString&)>, make);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(name);
    QVERIFY(make(path));
    const PictureFile picture = ReadPicture(path, PictureUse::Element);
    QVERIFY(!picture.isRead());
    // The message must begin with the whole path in quotation marks, so that a user can tell which
    // of several files is meant. The reason follows it.
    QVERIFY2(picture.error.startsWith(QStringLiteral("„%1“: ").arg(path)),
             qPrintable(picture.error));
    QVERIFY2(picture.error.contains(reason), qPrintable(picture.error));
    // The path may hold a file, a link, a folder or nothing at all. Each of the three attempts
    // covers one of these cases, and the check fails only if something is still there.
    QVERIFY(QFile::remove(path) || QDir().rmdir(path) || !QFileInfo::exists(path));
}

void SkinPicturesTest::refusesCutPictures_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("spareEnd");

    for (const WholePictureFile& file : WholePictureFiles())
        QTest::newRow(file.name) << file.content << file.spareEnd;
}

void SkinPicturesTest::refusesCutPictures()
{
    QFETCH(QByteArray, whole);
    QFETCH(int, spareEnd);

    const QString path = m_dir.filePath(QStringLiteral("cut"));
    QVERIFY(!whole.isEmpty());
    QVERIFY(writeFile(path, whole));
    // The whole file has to be readable first. Otherwise the refusals below would say nothing
    // about the cutting.
    QVERIFY2(ReadPicture(path, PictureUse::Element).isRead(),
             qPrintable(ReadPicture(path, PictureUse::Element).error));
    // Every length near either end, and every seventh between.
    const qsizetype longest = whole.size() - 1 - spareEnd;
    // With 1000 bytes and nothing to spare, the longest cut is 999. Lengths 1 to 64 are tried one
    // by one, then 71, 78 and so on, and single steps begin again above 935. Headers and file ends
    // are thus covered densely without reading the picture for each length.
    for (qsizetype length = 1; length <= longest;
         length += length < 64 || length > longest - 64 ? 1 : 7) {
        QVERIFY(writeFile(path, whole.first(length)));
        const PictureFile picture = ReadPicture(path, PictureUse::Element);
        QVERIFY2(
            !picture.isRead(),
            qPrintable(QStringLiteral("read with %1 of %2 bytes").arg(length).arg(whole.size())));
    }
    // The loop accepts whatever reason is given for the refusal. Here, for a file cut in half, the
    // reason must be the one for damaged files, with a detail in brackets.
    QVERIFY(writeFile(path, whole.first(whole.size() / 2)));
    const QString error = ReadPicture(path, PictureUse::Element).error;
    QVERIFY2(error.contains(QStringLiteral(": beschädigt oder unvollständig (")),
             qPrintable(error));
}

void SkinPicturesTest::unsetPixelsAreZero()
{
    const QSize size(64, 48);
    const QString path = m_dir.filePath(QStringLiteral("skipping.bmp"));
    // The file sets only the first four pixels of its bottom row and then ends the bitmap, so the
    // reader has to provide the value of all other pixels.
    QVERIFY(writeFile(path, RunLengthBitmap(size, true)));
    // Memory of the picture's size that held something else before.
    std::vector<void*> blocks;
    // At 8 bits, 64 × 48 pixels take 3072 bytes without any row padding, the size of these blocks.
    // Once they are freed, the reader's memory may well be one of them, and pixels it leaves unset
    // would then show up as a5.
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(std::malloc(std::size_t(size.width() * size.height())));
        std::memset(blocks.back(), 0xa5, std::size_t(size.width() * size.height()));
    }
    std::ranges::for_each(blocks, std::free);
    const PictureFile picture = ReadPicture(path, PictureUse::Element);
    QVERIFY2(picture.isRead(), qPrintable(picture.error));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The four pixels written have the colour (0 + 47) mod 16 = 15. The rest must have
            // index 0, which in this palette is the green (0, 255, 0) and not black.
            const bool run = y == size.height() - 1 && x < 4;
            QCOMPARE(picture.image.pixel(x, y), PaletteColour(run ? 15 : 0));
        }
}

void SkinPicturesTest::keepsWhatCanBeShown_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<bool>("lossy");

    // Larger than the screen in both directions and upright, so the same picture can be cut for an
    // element and fitted for a screen.
    const QImage whole = PatternPicture(QSize(600, 700), 4);
    QImage transparent = whole.convertToFormat(QImage::Format_ARGB32);
    // A pixel that is almost but not fully transparent, within the part that is kept. Its colour
    // and alpha must both come through the reduction to 8 bits.
    transparent.setPixel(7, 9, qRgba(1, 2, 3, 4));
    const QImage deep = transparent.convertToFormat(QImage::Format_RGBA64);
    QTest::newRow("PNG, 16 bits with alpha") << EncodedPicture(deep, "png") << false << false;
    QTest::newRow("PNG, grey") << EncodedPicture(whole.convertToFormat(QImage::Format_Grayscale8),
                                                 "png")
                               << false << false;
    QTest::newRow("PNG, palette") << EncodedPicture(whole.convertToFormat(QImage::Format_Indexed8,
                                                                          Qt::ThresholdDither),
                                                    "png")
                                  << false << false;
    QTest::newRow("PNG, one bit") << EncodedPicture(whole.convertToFormat(QImage::Format_Mono),
                                                    "png")
                                  << false << false;
    QTest::newRow("JPEG") << EncodedPicture(whole, "jpeg") << false << true;
    QTest::newRow("BMP") << EncodedPicture(whole, "bmp") << false << false;
    // 240 / 600 is the smaller factor, 0.4, so the picture is fitted to 240 × 280.
    QTest::newRow("PNG 16 bits, screen, fitted") << EncodedPicture(deep, "png") << true << false;
    // 480 × 640 is exactly twice the screen, so this row takes the way of whole blocks and not the
    // smooth scaling.
    QTest::newRow("PNG, screen, 2 × 2 blocks")
        << EncodedPicture(whole.scaled(480, 640), "png") << true << false;
    QTest::newRow("JPEG, screen, fitted") << EncodedPicture(whole, "jpeg") << true << true;
}

// Of a large picture, only what can be shown is kept, in 8 bits a channel, as Qt's own reader
// of the whole picture would show it; its whole size stays known.
void SkinPicturesTest::keepsWhatCanBeShown()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, onScreen);
    QFETCH(bool, lossy);

    const QString path = m_dir.filePath(QStringLiteral("large"));
    QVERIFY(writeFile(path, content));
    const PictureFile picture =
        ReadPicture(path, onScreen ? PictureUse::Screen : PictureUse::Element);
    QVERIFY2(picture.isRead(), qPrintable(picture.error));
    // Qt's own reader serves as the reference, so the comparison does not depend on what a format
    // can hold, such as grey or a palette.
    const QImage whole = QImage::fromData(content);
    // The whole size is needed later for the text about fitting and for the finding about the
    // size, although image holds only a part or a reduced copy.
    QCOMPARE(picture.size, whole.size());
    QImage expected = whole.convertToFormat(whole.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
    if (!onScreen) {
        // An element shows its picture unscaled from the top left corner, so nothing beyond the
        // size of a screen can ever be seen: of 600 × 700, 240 × 320 pixels are left.
        expected = expected.copy(QRect(QPoint(), whole.size().boundedTo(DeviceScreenSize)));
    } else {
        // As the screen shows it: fitted into the built-in background, which is then left out.
        QImage builtIn(DeviceScreenSize, QImage::Format_RGB32);
        builtIn.fill(Qt::black);
        const QImage shown = ScreenBackground(builtIn, picture.image, 100);
        const ScreenFit fit = FitToScreen(whole.size());
        QCOMPARE(picture.image.size(), fit.target.size());
        // The built-in background is black here, so the kept picture drawn over black must give
        // exactly what ScreenBackground() shows within the target.
        QImage overBlack(fit.target.size(), QImage::Format_RGB32);
        overBlack.fill(Qt::black);
        QPainter(&overBlack).drawImage(0, 0, picture.image);
        QCOMPARE(shown.copy(fit.target), overBlack);
        if (fit.kind == ScreenFit::Kind::Reduced) {
            // The top-left pixel of every block.
            QImage reduced(fit.target.size(), expected.format());
            // With the factor 2, pixel 1, 0 of the result is pixel 2, 0 of the whole picture. No
            // mean is taken, so hard edges in a picture of enlarged pixels stay hard.
            for (int y = 0; y < reduced.height(); ++y)
                for (int x = 0; x < reduced.width(); ++x)
                    reduced.setPixel(x, y, expected.pixel(x * fit.factor, y * fit.factor));
            expected = reduced;
        } else {
            // The target already has the right proportions, so the aspect ratio needs no further
            // care while scaling.
            expected =
                expected.scaled(fit.target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Whatever the file has, one bit or 64 bits per pixel, the picture kept has 32.
    QCOMPARE(picture.image.depth(), 32);
    QCOMPARE(picture.image.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb got = picture.image.pixel(x, y);
            const QRgb want = expected.pixel(x, y);
            // The largest difference of the four channels counts, alpha included. It may be up to
            // 6 for JPEG and must be 0 for all others.
            const int off = std::max(
                {std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                 std::abs(qBlue(got) - qBlue(want)), std::abs(qAlpha(got) - qAlpha(want))});
            if (off > (lossy ? 6 : 0))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2: %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got, 8, 16)
                                     .arg(want, 8, 16)));
        }
}

// The pictures are read in the background; a picture asked for later wins over one asked for
// before, which is never shown.
void SkinPicturesTest::newerPictureSupersedesOlder()
{
    const QString older = m_dir.filePath(QStringLiteral("older.png"));
    const QString newer = m_dir.filePath(QStringLiteral("newer.png"));
    // The older picture is far larger than the newer one, so it takes longer to read and could
    // well be finished last. It must not win even then.
    QVERIFY(writeFile(older, png(PatternPicture(QSize(2000, 2000), 1))));
    QVERIFY(writeFile(newer, png(PatternPicture(QSize(48, 35), 2))));
    SkinPictures pictures;
    QStringList shown;
    // Notes the file name at each change that comes with a readable picture, so an older picture
    // that was shown even for a moment would be found in the list.
    connect(&pictures, &SkinPictures::changed, this, [&pictures, &shown] {
        if (const PictureFile* picture = pictures.elementPicture(Zoomin);
            picture && picture->isRead())
            shown << FileNameOf(picture->path);
    });
    pictures.assign(Zoomin, older);
    // Asked for, not read yet: until the events are handled, nothing comes from the reading.
    QVERIFY(!pictures.elementPicture(Zoomin)->isRead());
    pictures.assign(Zoomin, newer);
    // waitUntilRead() gives back the error messages of the reading, so an empty list means that
    // all went well. The tests below use it the same way.
    QCOMPARE(pictures.waitUntilRead(), QStringList());
    QCOMPARE(pictures.elementPicture(Zoomin)->path, newer);
    // Exactly one entry: the older picture was never shown, and the newer one was announced once.
    QCOMPARE(shown, QStringList{QStringLiteral("newer.png")});
}

void SkinPicturesTest::loadsFolders_data()
{
    QTest::addColumn<QStringList>("files"); // "-" before a name: a file that is no picture
    QTest::addColumn<int>("others");        // further files of other names
    QTest::addColumn<QStringList>("shown"); // zoomin's and route's file, empty for none
    QTest::addColumn<QString>("report");    // {dir}: the folder
    QTest::addColumn<QString>("error");

    QTest::newRow("name and case")
        << QStringList{"zoomin.bmp", "Route.PNG"} << 0 << QStringList{"zoomin.bmp", "Route.PNG"}
        << "2 von 20 Elementen mit Bild"
        << "";
    // The PNG is taken before the bitmap, and the report names both, so that the user can see
    // which file was not used. route has no file and must end up without a picture.
    QTest::newRow("several files for one")
        << QStringList{"zoomin.bmp", "zoomin.png"} << 0 << QStringList{"zoomin.png", ""}
        << "1 von 20 Elementen mit Bild; zoomin: „zoomin.png“ statt „zoomin.bmp“"
        << "";
    // One bad file does not stop the others. It is left out of the count and appears both in the
    // report and among the errors.
    QTest::newRow("one unreadable")
        << QStringList{"-zoomin.png", "route.png"} << 0 << QStringList{"", "route.png"}
        << "1 von 20 Elementen mit Bild; „{dir}/zoomin.png“: kein Bild in einem bekannten Format"
        << "zoomin.png“: kein Bild";
    QTest::newRow("none matching")
        << QStringList{"zoom.png", "notes.txt"} << 0 << QStringList{"", ""} << ""
        << "keine Datei darin heißt wie ein Element";
    // The other files hold no picture at all. As their names match no element, they must cause
    // neither an error nor a place in the report.
    QTest::newRow("among 10,000 other files")
        << QStringList{"zoomin.png"} << 10000 << QStringList{"zoomin.png", ""}
        << "1 von 20 Elementen mit Bild"
        << "";
}

void SkinPicturesTest::loadsFolders()
{
    QFETCH(QStringList, files);
    QFETCH(int, others);
    QFETCH(QStringList, shown);
    QFETCH(QString, report);
    QFETCH(QString, error);

    QTemporaryDir folder;
    report.replace(QStringLiteral("{dir}"), folder.path());
    for (QString file : files) {
        // The mark is cut off before the file is written, so "-zoomin.png" becomes zoomin.png with
        // text in it.
        const bool bad = file.startsWith(u'-');
        file.remove(0, bad ? 1 : 0);
        QVERIFY(writeFile(folder.filePath(file),
                          bad ? QByteArray("kein Bild") : png(PatternPicture(QSize(8, 8)))));
    }
    for (int i = 0; i < others; ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("other%1.png").arg(i)), "x"));

    SkinPictures pictures;
    // A picture of before, which the folder replaces.
    QVERIFY(writeFile(m_dir.filePath("before.png"), png(PatternPicture(QSize(4, 4)))));
    // route gets a picture before the folder is loaded. A folder without a file for route must
    // take it away again, unless nothing in the folder matches.
    pictures.assign(Route, m_dir.filePath("before.png"));
    QCOMPARE(pictures.waitUntilRead(), QStringList());
    QString reported;
    // Connected only after the first picture has been read, so the text caught here can come from
    // the folder alone.
    connect(&pictures, &SkinPictures::reported, this,
            [&reported](const QString& text) { reported = text; });
    pictures.loadFolder(folder.path());
    const QStringList errors = pictures.waitUntilRead();
    QCOMPARE(errors.join(u'\n').contains(error), true);
    // An empty text is contained in any other, so the check above says nothing for rows without an
    // error. This one makes sure that they have none.
    QCOMPARE(errors.isEmpty(), error.isEmpty());
    QCOMPARE(reported, report);
    // A picture that was chosen but could not be read counts as none here, which is why the row
    // with the bad file expects an empty name for zoomin.
    const auto fileOf = [&pictures](std::size_t index) {
        const PictureFile* picture = pictures.elementPicture(index);
        return picture && picture->isRead() ? FileNameOf(picture->path) : QString();
    };
    if (error.contains(u"keine Datei darin")) {
        // Nothing to show: the pictures stay as they were.
        QCOMPARE(fileOf(Route), QStringLiteral("before.png"));
        return;
    }
    QCOMPARE(fileOf(Zoomin), shown[0]);
    QCOMPARE(fileOf(Route), shown[1]);
}

void SkinPicturesTest::drawsElementPictures_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QRgb>("clear"); // the colour that lets through, or 0 for none

    using enum TransparentColour;
    const QImage pattern = PatternPicture(QSize(48, 35));
    QImage spotted = pattern;
    // White dots run along a diagonal, starting again at the top once x reaches 35: column 36 has
    // its dot in row 1.
    for (int x = 0; x < 48; x += 3)
        spotted.setPixel(x, x % 35, qRgb(255, 255, 255));
    spotted.setPixel(5, 5, qRgb(255, 0, 255));
    // Row 34 is the last of 35, so this is the bottom left pixel, whose colour the rule takes. The
    // same colour at 9, 9, in place of a white dot, shows that the rule applies to the whole
    // picture and not just to the corner.
    spotted.setPixel(0, 34, qRgb(1, 2, 3));
    spotted.setPixel(9, 9, qRgb(1, 2, 3));
    QTest::newRow("element's size") << pattern << int(None) << QRgb(0);
    QTest::newRow("smaller: the rest shows what lies beneath")
        << PatternPicture(QSize(40, 30)) << int(None) << QRgb(0);
    // The loop below runs over the element only, so 48 × 35 of the 60 × 50 pixels are compared.
    // They must be the top left ones, unscaled.
    QTest::newRow("larger: cut off") << PatternPicture(QSize(60, 50)) << int(None) << QRgb(0);
    QTest::newRow("white kept without rule") << spotted << int(None) << QRgb(0);
    QTest::newRow("white") << spotted << int(White) << qRgb(255, 255, 255);
    QTest::newRow("magenta") << spotted << int(Magenta) << qRgb(255, 0, 255);
    QTest::newRow("bottom left") << spotted << int(BottomLeft) << qRgb(1, 2, 3);
    QImage alpha = spotted.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(20, 20, qRgba(0, 0, 0, 0));
    // Only the pixel at 20, 20 may let the background through. The white dots stay opaque in spite
    // of the rule for white, so no clear colour is expected.
    QTest::newRow("own transparency wins over the rule") << alpha << int(White) << QRgb(0);
}

void SkinPicturesTest::drawsElementPictures()
{
    QFETCH(QImage, picture);
    QFETCH(int, rule);
    QFETCH(QRgb, clear);

    TForm1 form;
    // Some of the pictures do not have the element's size, which is a finding. Its marks must not
    // get into the pixels that are compared.
    form.viewMenu().showWarnings->setChecked(false);
    const tarvilo::TSkinElement& zoomin = tarvilo::SkinElements[Zoomin];
    // Taken before the element is moved away, as this is the place that is compared in both
    // images.
    const QRect rect = controlRect(form, PreviewControl::btn_zoomin);
    // What lies beneath: the screen without zoomin on it.
    tarvilo::ApplyRect(form.previews(), zoomin,
                       {.Width = 48, .Height = 35, .Left = -500, .Top = 0});
    const QImage beneath = rendered(form);
    tarvilo::ApplyRect(form.previews(), zoomin, zoomin.DefaultRect);

    // Gives each row a file of its own, named after the row, with blanks, colons and commas
    // replaced by underscores.
    const QString path = m_dir.filePath(QStringLiteral("zoomin-%1.png")
                                            .arg(QTest::currentDataTag())
                                            .replace(u' ', u'_')
                                            .replace(u':', u'_')
                                            .replace(u',', u'_'));
    QVERIFY(writeFile(path, png(picture)));
    form.skinPictures().setTransparentColour(TransparentColour(rule));
    form.skinPictures().assign(Zoomin, path);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    const QImage shot = rendered(form);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint at = rect.topLeft() + QPoint(x, y);
            const bool onPicture = x < picture.width() && y < picture.height();
            const QRgb pixel = onPicture ? picture.pixel(x, y) : 0;
            // Three cases let through what lies beneath: the place is outside a smaller picture,
            // the pixel is fully transparent, or it has the clear colour. qRgb() sets the alpha to
            // 255, so a real colour is never 0 and 0 can stand for none.
            const bool through =
                !onPicture || qAlpha(pixel) == 0 || (clear != 0 && (pixel | 0xff000000) == clear);
            const QRgb expected = through ? beneath.pixel(at) : pixel | 0xff000000;
            if (shot.pixel(at) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 of zoomin: %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shot.pixel(at), 8, 16)
                                     .arg(expected, 8, 16)));
        }
}

void SkinPicturesTest::drawsScreenPictures_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QImage>("expected"); // 240 × 320, at full opacity

    const QImage screen = PatternPicture(QSize(240, 320), 5);
    QTest::newRow("screen size") << screen << 100 << screen;
    // Scaling without smoothing by a whole factor repeats each pixel as a block, so the reduction
    // must give back the original picture exactly.
    QTest::newRow("2 × 2 blocks") << screen.scaled(480, 640) << 100 << screen;
    QTest::newRow("3 × 3 blocks") << screen.scaled(720, 960) << 100 << screen;
    // One single colour stays the same under smooth scaling, so the expected picture does not
    // depend on how the pixels are mixed.
    QImage uniform(300, 400, QImage::Format_RGB32);
    uniform.fill(qRgb(10, 200, 30));
    QImage fitted(240, 320, QImage::Format_RGB32);
    fitted.fill(qRgb(10, 200, 30));
    QTest::newRow("fitted") << uniform << 100 << fitted;
    QTest::newRow("half opaque") << screen << 50 << screen;
}

void SkinPicturesTest::drawsScreenPictures()
{
    QFETCH(QImage, picture);
    QFETCH(int, opacity);
    QFETCH(QImage, expected);

    TForm1 form;
    form.viewMenu().showWarnings->setChecked(false);
    // Rendered before the picture is set. It serves as the lower layer for the blending and as the
    // reference for the schematic screen at the end.
    const QImage builtIn = rendered(form);
    const QString path = m_dir.filePath(QStringLiteral("map-%1.png").arg(picture.width()));
    QVERIFY(writeFile(path, png(picture)));
    form.skinPictures().setOpacity(opacity);
    form.skinPictures().setScreenPicture(tarvilo::Screen::Map, path);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    const QImage shot = rendered(form);

    // Where no control covers the map screen, its picture.
    const QPoint origin =
        form.Image2->mapTo(form.Panel2, QPoint()) + QPoint(form.Panel3->width(), 0);
    // The areas of all controls are left out, because there the faces of the controls are seen and
    // not the background.
    QRegion controls;
    for (const PreviewControl control : tarvilo::AllPreviewControls())
        controls += controlRect(form, control);
    int compared = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            // Points that fall to the left of Panel2 or outside the image are skipped, so the map
            // picture may reach beyond the panel that shows it.
            const QPoint at = origin + QPoint(x, y);
            if (controls.contains(at) || at.x() < form.Panel3->width() ||
                !QRect(QPoint(), shot.size()).contains(at))
                continue;
            ++compared;
            const QRgb under = builtIn.pixel(at);
            const QRgb over = expected.pixel(x, y);
            // Mixes by percent: at 50, 100 below and 201 above give 15050 / 100 = 150. The drawing
            // may round differently, so a difference of 1 per channel is allowed.
            const auto blend = [opacity](int a, int b) {
                return (a * (100 - opacity) + b * opacity) / 100;
            };
            const QRgb want =
                qRgb(blend(qRed(under), qRed(over)), blend(qGreen(under), qGreen(over)),
                     blend(qBlue(under), qBlue(over)));
            const QRgb got = shot.pixel(at);
            if (std::abs(qRed(got) - qRed(want)) > 1 || std::abs(qGreen(got) - qGreen(want)) > 1 ||
                std::abs(qBlue(got) - qBlue(want)) > 1)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 of the map screen: %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got, 8, 16)
                                     .arg(want, 8, 16)));
        }
    // Guards against a test that passes because nearly everything was skipped: more than 19200 of
    // the 76800 pixels must have been compared.
    QVERIFY(compared > 240 * 320 / 4);
    // A picture fitted into the screen says so in the screen's tooltip and the status bar.
    const QString fitted = FitText(picture.size(), FitToScreen(picture.size()));
    // For a picture that needs no fitting the text is empty, and the check then demands that the
    // tooltip has no second line at all.
    QCOMPARE(form.Panel2->toolTip().contains(u'\n' + fitted), !fitted.isEmpty());
    QCOMPARE(form.editorStatusBar().noticeText(), fitted);
    // The schematic screen keeps its own background.
    QCOMPARE(shot.copy(0, 0, form.Panel3->width(), shot.height()),
             builtIn.copy(0, 0, form.Panel3->width(), shot.height()));
}

void SkinPicturesTest::refusesLandscapeScreenPicture()
{
    TForm1 form;
    const QImage before = form.Image1->picture();
    const QString path = m_dir.filePath(QStringLiteral("landscape.png"));
    QVERIFY(writeFile(path, png(PatternPicture(QSize(320, 240)))));
    // The refusal comes from the shape and not from the file, which can be read as such. It is
    // still reported among the errors of the reading.
    form.skinPictures().setScreenPicture(tarvilo::Screen::Schematic, path);
    const QString error = form.skinPictures().waitUntilRead().join(u'\n');
    QCOMPARE(error, QStringLiteral("„%1“: 320 × 240 px liegt quer; die Bildschirme stehen "
                                   "hochkant (240 × 320)")
                        .arg(path));
    // The chosen picture stays known together with its error, so the pointer can be used here, but
    // it counts as not read and the built-in background remains.
    QVERIFY(!form.skinPictures().screenPicture(tarvilo::Screen::Schematic)->isRead());
    QCOMPARE(form.Image1->picture(), before);
    // The screen's tooltip keeps saying why, as long as the picture stays chosen.
    QVERIFY2(form.Panel3->toolTip().endsWith(QStringLiteral("\nBild ") + error),
             qPrintable(form.Panel3->toolTip()));
}

void SkinPicturesTest::outlinesLetScreenPictureShow()
{
    TForm1 form;
    form.viewMenu().showWarnings->setChecked(false);
    const QImage screen = PatternPicture(QSize(240, 320), 9);
    const QString path = m_dir.filePath(QStringLiteral("outlined.png"));
    QVERIFY(writeFile(path, png(screen)));
    // zoomin gets a picture too, because the outline has to replace the element's own picture as
    // well and not only the built-in face.
    QVERIFY(writeFile(m_dir.filePath("zoomin.png"), png(PatternPicture(QSize(48, 35)))));
    form.skinPictures().setScreenPicture(tarvilo::Screen::Map, path);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    form.skinPictures().assign(Zoomin, m_dir.filePath("zoomin.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    form.picturesMenu().outlines->trigger();
    QVERIFY(form.skinPictures().isOutlined());

    const QImage shot = rendered(form);
    const QRect rect = controlRect(form, PreviewControl::btn_zoomin);
    const QPoint origin =
        form.Image2->mapTo(form.Panel2, QPoint()) + QPoint(form.Panel3->width(), 0);
    // The outline runs along the very edge of the control, so all four corners must have its
    // colour.
    for (const QPoint corner :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        QCOMPARE(shot.pixel(corner), BiControl::OutlineColour);
    // Leaves out the frame of one pixel. Everything inside must be the screen picture itself,
    // found by going back from the place in the image to the place in the picture.
    for (int y = 1; y < rect.height() - 1; ++y)
        for (int x = 1; x < rect.width() - 1; ++x) {
            const QPoint at = rect.topLeft() + QPoint(x, y);
            QCOMPARE(shot.pixel(at), screen.pixel(at - origin));
        }
}

void SkinPicturesTest::pictureSizeIsFindingAndAdopted()
{
    TForm1 form;
    QVERIFY(writeFile(m_dir.filePath("small.png"), png(PatternPicture(QSize(40, 30)))));
    QVERIFY(writeFile(m_dir.filePath("route.png"), png(PatternPicture(QSize(20, 22)))));
    form.skinPictures().assign(Zoomin, m_dir.filePath("small.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    form.skinPictures().assign(Route, m_dir.filePath("route.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    // The picture is smaller than the element, and the finding states both sizes. It must be gone
    // once the size has been adopted.
    QVERIFY(form.warnings().finding(Zoomin).contains(
        QStringLiteral("Bild 40 × 30 px, Element 48 × 35 px")));

    const tarvilo::TSkinElement& zoomin = tarvilo::SkinElements[Zoomin];
    const tarvilo::TSkinElement& route = tarvilo::SkinElements[Route];
    const tarvilo::TSkinElement& north = *tarvilo::FindBySection("north");
    const tarvilo::TElementRect zoominBefore = tarvilo::CurrentRect(form.previews(), zoomin);
    const tarvilo::TElementRect routeBefore = tarvilo::CurrentRect(form.previews(), route);
    const tarvilo::TElementRect northBefore = tarvilo::CurrentRect(form.previews(), north);
    QAction* adopt = form.pictureCommands().adoptSize;
    // With nothing selected there is nothing that could take on the size of its picture.
    QVERIFY(!adopt->isEnabled());
    // north has no picture. It is selected along with the others to show that adopting passes over
    // it and leaves its rectangle alone.
    const std::vector<const tarvilo::TSkinElement*> chosen{&zoomin, &route, &north};
    form.selection().select(chosen, &zoomin, false);
    QVERIFY(adopt->isEnabled());
    adopt->trigger();

    QCOMPARE(tarvilo::CurrentRect(form.previews(), zoomin),
             (tarvilo::TElementRect{
                 .Width = 40, .Height = 30, .Left = zoominBefore.Left, .Top = zoominBefore.Top}));
    QCOMPARE(tarvilo::CurrentRect(form.previews(), route),
             (tarvilo::TElementRect{
                 .Width = 20, .Height = 22, .Left = routeBefore.Left, .Top = routeBefore.Top}));
    QCOMPARE(tarvilo::CurrentRect(form.previews(), north), northBefore);
    QVERIFY(!form.warnings().finding(Zoomin).contains(QStringLiteral("Bild")));
    // The fields follow zoomin, the element given as the second argument of select(), and must
    // show the size just adopted.
    QCOMPARE(form.breite->value(), 40);
    QCOMPARE(form.hoehe->value(), 30);

    // One step, undone as one.
    form.undoAction->trigger();
    // A single undo must put back both elements. The finding returns with it, as it compares the
    // picture with the current size.
    QCOMPARE(tarvilo::CurrentRect(form.previews(), zoomin), zoominBefore);
    QCOMPARE(tarvilo::CurrentRect(form.previews(), route), routeBefore);
    QVERIFY(form.warnings().finding(Zoomin).contains(QStringLiteral("Bild 40 × 30 px")));
    form.redoAction->trigger();
    QCOMPARE(tarvilo::CurrentRect(form.previews(), zoomin).Width, 40);
}

void SkinPicturesTest::toolTipAndDescriptionNamePicture()
{
    TForm1 form;
    QVERIFY(writeFile(m_dir.filePath("zoomin.png"), png(PatternPicture(QSize(48, 35)))));
    form.skinPictures().assign(Zoomin, m_dir.filePath("zoomin.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    BiControl* control = form.previews().widget(PreviewControl::btn_zoomin);
    QVERIFY2(control->toolTip().endsWith(QStringLiteral("\nBild: zoomin.png, 48 × 35 px")),
             qPrintable(control->toolTip()));
    // The interface is fetched once and asked again after the picture is removed, so the
    // description has to be made up anew at each question.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("48 × 35 an 192, 34, Bild „zoomin.png“"));
    form.skinPictures().remove(Zoomin);
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("48 × 35 an 192, 34"));
    QVERIFY(!control->toolTip().contains(QStringLiteral("Bild:")));
}

void SkinPicturesTest::changedFileReadAgain()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    const QString path = m_dir.filePath("watched.png");
    QVERIFY(writeFile(path, png(PatternPicture(QSize(48, 35), 1))));
    form.skinPictures().assign(Zoomin, path);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    // Selects the element of the control that is passed, here zoomin, and not route. The selection
    // and the zoom are set so that a later reading could disturb them.
    form.btn_routeClick(PreviewControl::btn_zoomin);
    form.zoom().setFactor(2);
    BiControl* control = form.previews().widget(PreviewControl::btn_zoomin);

    // Saved again by a paint program: written anew and renamed over the old file.
    const QImage changed = PatternPicture(QSize(48, 35), 2);
    // After the rename the path leads to a different file. A watch that stayed with the old one
    // would miss the next change, which is why the file is written again in place further down.
    QVERIFY(writeFile(path + ".new", png(changed)));
    QVERIFY(::rename(qPrintable(path + ".new"), qPrintable(path)) == 0);
    // Only one pixel is compared, which is enough: with the seeds 1, 2 and 3 its red is 48, 59 and
    // 70. Nothing triggers the reading here, it must come from the watch within a second.
    QTRY_COMPARE_WITH_TIMEOUT(control->skinPicture().pixel(1, 1), changed.pixel(1, 1), 1000);
    QCOMPARE(form.selection().active(), &tarvilo::SkinElements[Zoomin]);
    QCOMPARE(form.zoom().factor(), 2);

    // Changed again in place.
    const QImage again = PatternPicture(QSize(48, 35), 3);
    QVERIFY(writeFile(path, png(again)));
    QTRY_COMPARE_WITH_TIMEOUT(control->skinPicture().pixel(1, 1), again.pixel(1, 1), 1000);

    // Deleted while shown: the built-in face comes back, and the status bar says why.
    QVERIFY(QFile::remove(path));
    // An image that is null means that the control has no picture of its own and draws its
    // built-in face.
    QTRY_VERIFY_WITH_TIMEOUT(control->skinPicture().isNull(), 1000);
    QVERIFY(form.editorStatusBar().noticeText().contains(
        QStringLiteral("„%1“: nicht gefunden").arg(path)));
    QCOMPARE(form.selection().active(), &tarvilo::SkinElements[Zoomin]);
}

void SkinPicturesTest::removingBringsBuiltInBack()
{
    TForm1 form;
    const QImage before = rendered(form);
    // Writes a picture for each element, and so also replaces files of the same name that earlier
    // tests have left in the folder.
    QVERIFY(WriteElementPictures(m_dir.path()));
    const QString screen = m_dir.filePath("screen.png");
    QVERIFY(writeFile(screen, png(PatternPicture(QSize(240, 320), 4))));
    form.skinPictures().loadFolder(m_dir.path());
    // The folder and the screen picture are asked for in a row and waited for together. The later
    // request must not cancel the earlier one, as they concern different places.
    form.skinPictures().setScreenPicture(tarvilo::Screen::Map, screen);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    form.skinPictures().setScreenPicture(tarvilo::Screen::Schematic, screen);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    // Makes sure that the pictures were visible at all. Otherwise the comparison at the end would
    // hold without anything having been removed.
    QVERIFY(rendered(form) != before);

    form.picturesMenu().removeMapPicture->trigger();
    form.picturesMenu().removeSchematicPicture->trigger();
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        // The command works on the selection, so each element has to be selected before its
        // picture can be taken away.
        form.selection().selectOnly(element);
        form.pictureCommands().removePicture->trigger();
    }
    QVERIFY(form.skinPictures().isEmpty());
    // Elements have been selected in the meantime, and the image must be the same all the same:
    // the selection leaves no trace in what is rendered.
    QCOMPARE(rendered(form), before);
}

void SkinPicturesTest::renderedWithPictures_data()
{
    // {dir} in the options and the message stands for the folder, which gets its name only when
    // the row is run.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("folder and outlines")
        << QStringList{"--pictures", "{dir}", "--outlines"} << 0 << "";
    QTest::newRow("screen picture") << QStringList{"--map-picture", "{dir}/shot.png"} << 0 << "";
    QTest::newRow("folder, bottom-left colour transparent")
        << QStringList{"--pictures", "{dir}", "--transparent-colour", "links-unten"} << 0 << "";
    QTest::newRow("not a picture")
        << QStringList{"--schematic-picture", "{dir}/notes.png"} << 1
        << "tarvilo: „{dir}/notes.png“: kein Bild in einem bekannten Format\n";
    QTest::newRow("folder that is not there") << QStringList{"--pictures", "{dir}/fehlt"} << 1
                                              << "tarvilo: Ordner „{dir}/fehlt“: nicht gefunden\n";
    QTest::newRow("folder that is a file")
        << QStringList{"--pictures", "{dir}/notes.png"} << 1
        << "tarvilo: Ordner „{dir}/notes.png“: ist kein Ordner\n";
    // The path exists and could be read without end, so it must be turned down by its kind and not
    // by trying to read it.
    QTest::newRow("folder that is a device") << QStringList{"--pictures", "/dev/zero"} << 1
                                             << "tarvilo: Ordner „/dev/zero“: ist kein Ordner\n";
}

void SkinPicturesTest::renderedWithPictures()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(WriteElementPictures(dir.path()));
    const QImage shot = PatternPicture(QSize(240, 320), 6);
    QVERIFY(writeFile(dir.filePath("shot.png"), png(shot)));
    QVERIFY(writeFile(dir.filePath("notes.png"), "Notizen"));
    options.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    error.replace(QStringLiteral("{dir}"), dir.path());
    const QString target = dir.filePath("out.png");

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The command line runs within this process and writes to strings, so the status, the message
    // and the file can all be checked.
    QCOMPARE(
        RunCommandLine(QStringList{"tarvilo", "--render", target} + options, outStream, errStream),
        status);
    QCOMPARE(err, error);
    // On failure no file may be left behind, as a script might take it for the result.
    QCOMPARE(QFileInfo::exists(target), status == 0);
    if (status != 0)
        return;

    // The picture shows what the window shows with the same pictures.
    TForm1 form;
    // The options are translated into the choice that the window takes, so that both ways can be
    // compared pixel by pixel.
    PictureChoice choice;
    choice.outlines = options.contains(QStringLiteral("--outlines"));
    if (options.contains(QStringLiteral("--pictures")))
        choice.folder = dir.path();
    else
        choice.mapPicture = dir.filePath("shot.png");
    form.skinPictures().choose(choice);
    QVERIFY(form.skinPictures().waitUntilRead().isEmpty());
    const QImage written = QImage(target).convertToFormat(QImage::Format_RGB32);
    TForm1 plain;
    // A window without pictures must look different, or the comparison at the end would also hold
    // if the options were ignored.
    QVERIFY(written != RenderPreviews(plain, 1));
    if (options.contains(QStringLiteral("links-unten"))) {
        // The choice does not yet contain the transparent colour, so the images must differ. That
        // shows that the option has an effect before the choice is completed and the images are
        // expected to be equal.
        QVERIFY(written != RenderPreviews(form, 1));
        choice.transparentColour = TransparentColour::BottomLeft;
        form.skinPictures().choose(choice);
        QVERIFY(form.skinPictures().waitUntilRead().isEmpty());
        // As the menu shows it.
        QVERIFY(form.picturesMenu().transparentColours.back()->isChecked());
    }
    QCOMPARE(written, RenderPreviews(form, 1));
}

void SkinPicturesTest::dropsFilesAndFolders_data()
{
    QTest::addColumn<QString>("dropped"); // within the folder of pictures
    QTest::addColumn<bool>("onMapScreen");
    QTest::addColumn<QStringList>("expected"); // zoomin's picture, the map screen's picture;
                                               // none: refused while dragged

    QTest::newRow("picture on zoomin") << "route.png" << false << QStringList{"route.png", ""};
    // An empty name stands for the folder itself. Dropped on a screen or on an element, it is
    // treated alike: its files go to the elements by name, and the screen keeps its background.
    QTest::newRow("folder on the screen") << "" << true << QStringList{"zoomin.png", ""};
    QTest::newRow("folder on zoomin") << "" << false << QStringList{"zoomin.png", ""};
    QTest::newRow("picture on the screen") << "screen.png" << true << QStringList{"", "screen.png"};
    // Judged by what the file holds, not by its name.
    QTest::newRow("text on zoomin") << "notes.txt" << false << QStringList();
    QTest::newRow("text named as a picture on the screen") << "text.png" << true << QStringList();
}

void SkinPicturesTest::dropsFilesAndFolders()
{
    QFETCH(QString, dropped);
    QFETCH(bool, onMapScreen);
    QFETCH(QStringList, expected);

    QTemporaryDir folder;
    QVERIFY(WriteElementPictures(folder.path()));
    QVERIFY(writeFile(folder.filePath("screen.png"), png(PatternPicture(QSize(240, 320)))));
    for (const char* text : {"notes.txt", "text.png"})
        QVERIFY(writeFile(folder.filePath(text), "Einkaufen: Brot\n"));
    TForm1 form;
    // A file goes to the place it is dropped on, whatever it is called: route.png dropped on
    // zoomin becomes zoomin's picture.
    QWidget* target = onMapScreen ? static_cast<QWidget*>(form.Panel2)
                                  : form.previews().widget(PreviewControl::btn_zoomin);
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(dropped.isEmpty() ? folder.path() : folder.filePath(dropped))});
    // The events are sent directly to the widget in the order in which a real drag delivers them.
    // Entering and moving are answered separately, so both answers are checked.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    // Refused, the drag shows the no-entry cursor and never drops.
    if (expected.isEmpty()) {
        QVERIFY(!enter.isAccepted());
        QVERIFY(!move.isAccepted());
        return;
    }
    QVERIFY(enter.isAccepted());
    QVERIFY(move.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());

    // The paths are compared without waiting for the reading, as a chosen picture is known by its
    // path at once.
    const PictureFile* zoomin = form.skinPictures().elementPicture(Zoomin);
    const PictureFile* screen = form.skinPictures().screenPicture(tarvilo::Screen::Map);
    QCOMPARE((QStringList{zoomin ? FileNameOf(zoomin->path) : QString(),
                          screen ? FileNameOf(screen->path) : QString()}),
             expected);
}

void SkinPicturesTest::unreadablePicturesShownAndNothingElseChanged()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    QTemporaryDir folder;
    // The file is small but claims a size far above the limit, so it is refused for its size while
    // route beside it can be read.
    QVERIFY(writeFile(folder.filePath("zoomin.png"), PngClaiming(QSize(30000, 30000))));
    QVERIFY(writeFile(folder.filePath("route.png"), png(PatternPicture(QSize(20, 20)))));
    const tarvilo::TSkinElement& zoomin = tarvilo::SkinElements[Zoomin];
    form.btn_routeClick(PreviewControl::btn_zoomin);
    // Moves the element to a place of its own. Loading the folder must neither reset this
    // rectangle nor add a step to the history, so the text of the undo action is noted next.
    tarvilo::ApplyRect(form.previews(), zoomin, {.Width = 30, .Height = 30, .Left = 5, .Top = 6});
    const QString undoText = form.undoAction->text();

    QString informative;
    // Has to be in place before the folder is opened. It notes the text of the message box and
    // accepts it, as there is no user to do so.
    ModalAnswer<QMessageBox> box([&informative](QMessageBox& message) {
        informative = message.informativeText();
        message.accept();
    });
    form.pictureCommands().openFolder(folder.path());
    // The pictures are read in the background, so the box appears only some time after
    // openFolder() has returned.
    QTRY_VERIFY(box.given());
    QCOMPARE(informative, QStringLiteral("„%1“: zu groß (30000 × 30000 px, höchstens 4096 × 4096)")
                              .arg(folder.filePath("zoomin.png")));
    // The element keeps its built-in face; the others show theirs; nothing else changed.
    QVERIFY(form.previews().widget(PreviewControl::btn_zoomin)->skinPicture().isNull());
    QVERIFY(!form.previews().widget(PreviewControl::btn_route)->skinPicture().isNull());
    QCOMPARE(tarvilo::CurrentRect(form.previews(), zoomin),
             (tarvilo::TElementRect{.Width = 30, .Height = 30, .Left = 5, .Top = 6}));
    QCOMPARE(form.selection().active(), &zoomin);
    QCOMPARE(form.undoAction->text(), undoText);
}

void SkinPicturesTest::reloadReadsEveryPictureAgain()
{
    TForm1 form;
    QTemporaryDir folder;
    const QString path = folder.filePath("zoomin.png");
    QVERIFY(writeFile(path, png(PatternPicture(QSize(48, 35), 1))));
    form.skinPictures().assign(Zoomin, path);
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    // The new picture has another size as well, so the reload must change both what is drawn and
    // the finding about the size.
    const QImage changed = PatternPicture(QSize(30, 20), 2);
    QVERIFY(writeFile(path, png(changed)));
    QVERIFY(form.picturesMenu().reload->shortcut() == QKeySequence(Qt::Key_F5));
    // Triggered straight after the writing, so that the new content is due to the command and not
    // to the watch of the file.
    form.picturesMenu().reload->trigger();
    form.skinPictures().waitUntilRead();
    // Images of different formats never compare equal, so the expected one is brought into the
    // format of the control's picture first.
    QCOMPARE(form.previews().widget(PreviewControl::btn_zoomin)->skinPicture(),
             changed.convertToFormat(
                 form.previews().widget(PreviewControl::btn_zoomin)->skinPicture().format()));
    QVERIFY(form.warnings().finding(Zoomin).contains(QStringLiteral("Bild 30 × 20 px")));
}

void SkinPicturesTest::reloadReadsPictureNotFoundBefore()
{
    TForm1 form;
    QTemporaryDir folder;
    const QString path = folder.filePath("map.png");
    PictureChoice choice;
    choice.mapPicture = path;
    form.skinPictures().choose(choice);
    const QString error = form.skinPictures().waitUntilRead().join(u'\n');
    QCOMPARE(error, QStringLiteral("„%1“: nicht gefunden").arg(path));
    // The picture could not be read, but it is still chosen. The command must therefore be
    // offered, or the user could not try again.
    QVERIFY(form.picturesMenu().reload->isEnabled());
    const QImage picture = PatternPicture(QSize(240, 320), 3);
    QVERIFY(writeFile(path, png(picture)));
    // At once, before the watch of the folder could have seen the file.
    form.picturesMenu().reload->trigger();
    form.skinPictures().waitUntilRead();
    const PictureFile* read = form.skinPictures().screenPicture(tarvilo::Screen::Map);
    QVERIFY(read && read->isRead());
    // A picture of the screen's size is kept pixel by pixel, so it can be compared with the
    // original directly.
    QCOMPARE(read->image.convertToFormat(QImage::Format_RGB32), picture);
}

// The notice of a fitted screen picture holds only while that picture is under the screen.
void SkinPicturesTest::replacedScreenPictureEndsFitNotice()
{
    TForm1 form;
    PictureCommands& commands = form.pictureCommands();
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("fitted.png"), png(PatternPicture(QSize(300, 400)))));
    QVERIFY(writeFile(folder.filePath("reduced.png"), png(PatternPicture(QSize(480, 640)))));

    commands.openScreenPicture(tarvilo::Screen::Schematic, folder.filePath("fitted.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    QCOMPARE(form.editorStatusBar().noticeText(),
             QStringLiteral("Bild 300 × 400 px, auf 240 × 320 eingepasst"));
    // 480 × 640 is reduced by exactly 2 and has no text about fitting. The notice of the picture
    // before must vanish and not stay on for the new one.
    commands.openScreenPicture(tarvilo::Screen::Schematic, folder.filePath("reduced.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    QCOMPARE(form.editorStatusBar().noticeText(), QString());

    commands.openScreenPicture(tarvilo::Screen::Map, folder.filePath("fitted.png"));
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    // Removing the picture ends its notice too, though no other picture takes its place.
    form.picturesMenu().removeMapPicture->trigger();
    QCOMPARE(form.editorStatusBar().noticeText(), QString());
}

// "9 von 20 Elementen mit Bild" follows a picture dropped onto a tenth element and one taken away.
void SkinPicturesTest::countFollowsEveryPictureGivenOrTaken()
{
    TForm1 form;
    const EditorStatusBar& bar = form.editorStatusBar();
    QTemporaryDir nine;
    // Writes files for the first nine elements of the table. The check below makes sure that menu,
    // which gets the tenth picture, is not one of them.
    for (std::size_t i = 0; i < 9; ++i)
        QVERIFY(writeFile(nine.filePath(QString::fromLatin1(tarvilo::SkinElements[i].Section) +
                                        QStringLiteral(".png")),
                          png(PatternPicture(QSize(8, 8)))));
    QVERIFY(!QFile::exists(nine.filePath("menu.png")));
    form.pictureCommands().openFolder(nine.path());
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    QCOMPARE(bar.noticeText(), QStringLiteral("9 von 20 Elementen mit Bild"));

    QTemporaryDir other;
    // The name matches no element, so the count can rise only because the file was dropped onto a
    // control.
    QVERIFY(writeFile(other.filePath("knopf.png"), png(PatternPicture(QSize(8, 8)))));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other.filePath("knopf.png"))});
    QWidget* menu = form.previews().widget(PreviewControl::btn_menu);
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(menu, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(menu, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(form.skinPictures().waitUntilRead(), QStringList());
    QCOMPARE(bar.noticeText(), QStringLiteral("10 von 20 Elementen mit Bild"));

    // route is one of the first nine elements, so taking its picture away brings the count from 10
    // back to 9. No reading is involved, and the status bar must follow at once.
    form.btn_routeClick(PreviewControl::btn_route);
    form.pictureCommands().removePicture->trigger();
    QCOMPARE(bar.noticeText(), QStringLiteral("9 von 20 Elementen mit Bild"));
}

// A folder in which no file is named after an element holds no unreadable picture.
void SkinPicturesTest::folderWithoutElementFilesNamedAsSuch()
{
    ShownWindow shown;
    QTemporaryDir none;
    // The file is a proper picture, so the only thing wrong is its name. The box must say that and
    // not speak of files that cannot be read.
    QVERIFY(writeFile(none.filePath("Foto.png"), png(PatternPicture(QSize(8, 8)))));
    QString heading;
    QString cause;
    ModalAnswer<QMessageBox> box([&](QMessageBox& message) {
        heading = message.text();
        cause = message.informativeText();
        message.accept();
    });
    shown.form.pictureCommands().openFolder(none.path());
    QTRY_VERIFY(box.given());
    QCOMPARE(heading, QStringLiteral("Aus dem Ordner kommt kein Bild."));
    QCOMPARE(cause, QStringLiteral("Ordner „%1“: keine Datei darin heißt wie ein Element, etwa "
                                   "„route.png“, „zoomin.png“ oder „schematic.png“")
                        .arg(none.path()));
}

// The error box tells of a corrupt picture once for each version of its file; the status bar and
// the element's tooltip tell it at every reading.
void SkinPicturesTest::corruptPictureToldOncePerVersion()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    EditorStatusBar& bar = form.editorStatusBar();
    QTemporaryDir folder;
    const QString corrupt = folder.filePath("corrupt.png");
    const QByteArray whole = png(PatternPicture(QSize(20, 20)));
    // The first 60 bytes hold the PNG signature and the header chunk, 33 bytes together. The file
    // is thus recognized as a PNG and reported as damaged, not as an unknown format.
    QVERIFY(writeFile(corrupt, whole.left(60)));
    int boxes = 0;
    const auto count = [&boxes](QMessageBox& message) {
        ++boxes;
        message.accept();
    };
    const auto toldInBar = [&bar, &corrupt] {
        return bar.noticeText().contains(QStringLiteral("„%1“: beschädigt").arg(corrupt));
    };
    BiControl* control = form.previews().widget(PreviewControl::btn_zoomin);
    {
        // Lives only within this block, so each stage has its own answer and given() cannot be
        // left over from the one before.
        ModalAnswer<QMessageBox> box(count);
        form.pictureCommands().assignTo(Zoomin, corrupt);
        QTRY_VERIFY(box.given());
    }
    QVERIFY2(toldInBar(), qPrintable(bar.noticeText()));
    QVERIFY2(control->toolTip().contains(QStringLiteral("\nBild „%1“: beschädigt").arg(corrupt)),
             qPrintable(control->toolTip()));
    for (int again = 0; again < 2; ++again) {
        ModalAnswer<QMessageBox> box(count);
        // Clears the line in the status bar, so that the text found below must come from this
        // reload.
        bar.showNotice({});
        form.picturesMenu().reload->trigger();
        // The box would come in the same breath as the status bar's line.
        QTRY_VERIFY2(toldInBar(), qPrintable(bar.noticeText()));
        // Gives a box that comes late the time to appear before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!box.given());
        QVERIFY(control->toolTip().contains(QStringLiteral("Bild „%1“").arg(corrupt)));
    }
    // Another version of the file, still corrupt.
    QVERIFY(writeFile(corrupt, whole.left(70)));
    {
        ModalAnswer<QMessageBox> box(count);
        form.picturesMenu().reload->trigger();
        QTRY_VERIFY(box.given());
    }
    // Four readings of a damaged file have led to two boxes: one for the version with 60 bytes and
    // one for that with 70.
    QCOMPARE(boxes, 2);
}

void SkinPicturesTest::pictureComesBack_data()
{
    QTest::addColumn<bool>("onScreen");
    QTest::addColumn<QString>("how");

    // Runs each of the three ways for an element and for a screen, six rows in all, since both
    // kinds must recover from a file that is gone or incomplete.
    for (const bool onScreen : {false, true})
        for (const char* how :
             {"renamed away and back 1.5 s later", "deleted and saved anew", "saved slowly"})
            QTest::addRow("%s, %s", onScreen ? "screen" : "element", how) << onScreen << how;
}

// As a paint program or a file manager leaves it unreadable for a moment, with the real watch of
// the files and the real pauses.
void SkinPicturesTest::pictureComesBack()
{
    QFETCH(bool, onScreen);
    QFETCH(QString, how);

    ShownWindow shown;
    TForm1& form = shown.form;
    QTemporaryDir folder;
    QVERIFY(WriteElementPictures(folder.path()));
    const QString map = folder.filePath("map.png");
    QVERIFY(writeFile(map, png(PatternPicture(QSize(240, 320), 1))));
    // Taken before a picture is chosen, so that shows() can tell later whether the map screen has
    // its own picture or the built-in one.
    const QImage builtIn = form.Image2->picture();
    PictureChoice choice;
    choice.folder = folder.path();
    choice.mapPicture = map;
    form.skinPictures().choose(choice);
    QVERIFY(form.skinPictures().waitUntilRead().isEmpty());
    const QString path = onScreen ? map : folder.filePath("zoomin.png");
    BiControl* control = form.previews().widget(PreviewControl::btn_zoomin);
    // Checks both what has been read and what is drawn. For the screen it is enough that the
    // background is no longer the built-in one, while the control must have exactly the picture.
    const auto shows = [&](const QImage& picture) {
        const PictureFile* read = onScreen ? form.skinPictures().screenPicture(tarvilo::Screen::Map)
                                           : form.skinPictures().elementPicture(Zoomin);
        if (!read || !read->isRead() ||
            read->image.convertToFormat(QImage::Format_RGB32) != picture)
            return false;
        return onScreen ? form.Image2->picture() != builtIn
                        : control->skinPicture().convertToFormat(QImage::Format_RGB32) == picture;
    };
    // The starting point: the picture must be visible before the file is disturbed.
    QVERIFY(shows(QImage(path).convertToFormat(QImage::Format_RGB32)));

    QImage after = PatternPicture(onScreen ? QSize(240, 320) : QSize(48, 35), 7);
    const QByteArray content = png(after);
    if (how.startsWith(u"renamed")) {
        // Renaming brings the same file back, so the picture expected at the end is the one shown
        // at the start and not the new pattern.
        after = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY(QFile::rename(path, path + ".away"));
        QTRY_VERIFY_WITH_TIMEOUT(!shows(after), 1400);
        QTest::qWait(1500 - 1400);
        QVERIFY(QFile::rename(path + ".away", path));
    } else if (how.startsWith(u"deleted")) {
        QVERIFY(QFile::remove(path));
        QTRY_VERIFY_WITH_TIMEOUT(!shows(after), 1000);
        QVERIFY(writeFile(path, content));
    } else {
        // Truncating and writing half of the content leaves a damaged file on the disk. The flush
        // makes it visible to other readers, and during the pause the watch may well read it. The
        // second half must then lead to another reading.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(content.first(content.size() / 2)) > 0);
        QVERIFY(file.flush());
        QTest::qWait(300);
        QVERIFY(file.write(content.sliced(content.size() / 2)) > 0);
        file.close();
    }
    QTRY_VERIFY_WITH_TIMEOUT(shows(after), 5000);
    // And it stays so.
    QTest::qWait(500);
    // A reading that arrives late, or one of an earlier state of the file, must not push the
    // restored picture out again.
    QVERIFY(shows(after));
}

QTEST_MAIN(SkinPicturesTest)
#include "SkinPicturesTest.moc"
