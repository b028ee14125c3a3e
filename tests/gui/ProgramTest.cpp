// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinPictureFiles.h"
#include "app/DisplayGuard.h"
#include "gui/pictures/PictureMatch.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts the built program as a separate process and checks what a user gets from it: exit status,
// standard output, standard error and the files it writes. The two run helpers change a copy of
// the test's own environment, wait for the child and return a Finished. Its status of -1 stands
// for a run that did not start, took too long or crashed; the slots expect 0, 1 or 2, so such a
// run fails their first comparison. Slots with a table judge each row by the same steps.
struct Finished
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program as a user without any display would.
Finished runWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: with a value such as offscreen, inherited from the test run, the
    // child would have a platform that needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1StringView(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARVILO_BINARY), arguments);
    // A crash leaves exitCode() without meaning, so exitStatus() is asked before it. A child still
    // running after 60 seconds is killed when its QProcess is destroyed.
    if (!program.waitForFinished(60'000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    // The two output channels stay apart, QProcess's default, so that a slot can demand silence on
    // one and a text on the other.
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

// Runs the program with QT_QPA_PLATFORM set to platform and the display variables removed, as
// binary, which may be a copy of the program.
Finished runOnPlatform(const QString& binary, const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The two plugin paths would add folders to Qt's search, and the copy in
    // missingPlatformPlugin() could then find the platform it has to miss.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"})
        environment.remove(QLatin1StringView(name));
    // Replaces an inherited value, which is why the list above does not name this variable.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(binary, {});
    if (!program.waitForFinished(60'000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed, and with it flushed, on return, so a
    // program started afterwards reads all of it.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row. A failed QVERIFY or QCOMPARE leaves the slot at once.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void windowWithoutDisplay_data();
    void windowWithoutDisplay();
    void modesWithoutDisplay_data();
    void modesWithoutDisplay();
    void missingPlatformPlugin_data();
    void missingPlatformPlugin();
    void platformWithoutDisplay();
    void renderKeepsAFileNamedForItsPicture();
    void renderWithPicturesRepeats_data();
    void renderWithPicturesRepeats();
    void renderTellsOnlyItsOwnReason_data();
    void renderTellsOnlyItsOwnReason();

private:
    // Lives as long as the test object, so its files outlast a single row or slot:
    // missingPlatformPlugin() finds its copy of the program again, and names used here must not
    // clash between slots.
    QTemporaryDir m_dir;
};

void ProgramTest::windowWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList{};
    // A file to open asks for the window too, not for a mode without one.
    QTest::newRow("layout file") << QStringList{m_dir.filePath("layout.ini")};
}

void ProgramTest::windowWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    const Finished run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, 1);
    // The whole of standard error is compared. No line of Qt's own may join the message, nor a
    // complaint about layout.ini, which no slot creates in this folder.
    QCOMPARE(run.err, QByteArray(DisplayGuard::message()) + '\n');
    QVERIFY(run.out.isEmpty());
}

void ProgramTest::modesWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // a part of standard output, or nothing at all
    QTest::addColumn<int>("errLines");

    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("tarvilo 0.1.1\n") << 0;
    QTest::newRow("render") << QStringList{"--render", m_dir.filePath("shot.png"), "--scale", "2"}
                            << 0 << QByteArray() << 0;
    // Status 2 marks arguments that are refused, status 1 a file that cannot be read, as in the
    // row with fehlt.ini.
    QTest::newRow("bad scale") << QStringList{"--render", m_dir.filePath("bad.png"), "--scale", "0"}
                               << 2 << QByteArray() << 1;
    QTest::newRow("help with Qt's options")
        << QStringList{"--help-all"} << 0 << QByteArray("-platform") << 0;
    // Neither a mode nor a file, yet 2 is expected and not the 1 of a window without a display:
    // the arguments are judged first.
    QTest::newRow("Qt option only") << QStringList{"-style", "fusion"} << 2 << QByteArray() << 1;
    QTest::newRow("render with a missing file")
        << QStringList{"--render", m_dir.filePath("file.png"), "--scale", "2",
                       m_dir.filePath("fehlt.ini")}
        << 1 << QByteArray() << 1;
    QTest::newRow("two files") << QStringList{"a.ini", "b.ini"} << 2 << QByteArray() << 1;
}

void ProgramTest::modesWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(int, errLines);

    const Finished run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, status);
    // An empty array is contained in any output, so contains() alone would let unwanted output
    // pass where none is expected.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.contains(out), run.out.constData());
    QCOMPARE(run.err.count('\n'), errLines);
    QVERIFY(run.err.isEmpty() || run.err.startsWith("tarvilo: "));
    // Two screens of 244 by 324 pixels side by side at scale 2: 2 × 244 × 2 = 976 wide and 324 × 2
    // = 648 high. The picture's path is the argument after --render.
    if (arguments.contains(QStringLiteral("--render")) && status == 0)
        QCOMPARE(QImage(arguments.at(1)).size(), QSize(976, 648));
}

void ProgramTest::missingPlatformPlugin_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("sentence"); // after "Tarvilo kann kein Fenster öffnen, weil "
    QTest::addColumn<QByteArray>("named");    // how Qt's reason names the platform

    QTest::newRow("wayland") << "wayland"
                             << QByteArray("das Qt-Plattform-Plugin „wayland“ fehlt, das "
                                           "QT_QPA_PLATFORM verlangt; es kommt mit dem "
                                           "Debian-Paket qt6-wayland.")
                             << QByteArray("\"wayland\"");
    // The sentence names the first platform of the list in lower case and without the options
    // after its colon. Qt goes on to the next entry, so its own reason names xcb instead.
    QTest::newRow("first of two, with options")
        << "Wayland-EGL:nodecorations;xcb"
        << QByteArray("das Qt-Plattform-Plugin „wayland-egl“ fehlt, das QT_QPA_PLATFORM "
                      "verlangt; es kommt mit dem Debian-Paket qt6-wayland.")
        << QByteArray("\"xcb\"");
    QTest::newRow("vnc") << "vnc"
                         << QByteArray("das Qt-Plattform-Plugin „vnc“ fehlt, das QT_QPA_PLATFORM "
                                       "verlangt; es kommt mit dem Debian-Paket qt6-qpa-plugins.")
                         << QByteArray("\"vnc\"");
    // A platform that belongs to no known package: the sentence ends without naming one.
    QTest::newRow("no such platform")
        << "nirgends"
        << QByteArray("das Qt-Plattform-Plugin „nirgends“ fehlt, das QT_QPA_PLATFORM verlangt.")
        << QByteArray("\"nirgends\"");
}

void ProgramTest::missingPlatformPlugin()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, sentence);
    QFETCH(QByteArray, named);

    // A copy of the program beside a qt.conf that sends Qt to look for plugins in an empty
    // folder: none of the platforms is installed for it.
    const QString folder = m_dir.filePath(QStringLiteral("without-plugins"));
    const QString binary = folder + QStringLiteral("/tarvilo");
    // The first row makes the copy and the later rows use it again.
    if (!QFile::exists(binary)) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/plugins")));
        // QFile::copy() carries the permissions over, so the copy can be executed.
        QVERIFY(QFile::copy(QStringLiteral(TARVILO_BINARY), binary));
        QFile settings(folder + QStringLiteral("/qt.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // Qt reads a qt.conf that lies in the folder of the executable, hence the copy: the entry
        // must not affect the program itself. The file is closed at the end of this block, before
        // the run.
        settings.write("[Paths]\nPlugins = " + QFile::encodeName(folder) + "/plugins\n");
    }

    const Finished run = runOnPlatform(binary, platform);
    QCOMPARE(run.status, 1);
    const QByteArray first = run.err.left(run.err.indexOf('\n'));
    // Only the first line is compared word for word; the wording of Qt's lines after it is left
    // open except for the platform's name.
    QCOMPARE(first, "Tarvilo kann kein Fenster öffnen, weil " + sentence);
    // Qt's own reason follows.
    QVERIFY2(run.err.mid(first.size()).contains(named), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

void ProgramTest::platformWithoutDisplay()
{
    // The program itself, not the copy with the empty plugin folder: the message about the display
    // is expected here, not the one about a missing plugin.
    const Finished run = runOnPlatform(QStringLiteral(TARVILO_BINARY), QStringLiteral("xcb"));
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QByteArray(DisplayGuard::message()) + '\n'), run.err.constData());
    // Qt's own reason follows: the platform asked for could not start.
    QVERIFY2(run.err.contains("\"xcb\""), run.err.constData());
}

void ProgramTest::renderKeepsAFileNamedForItsPicture()
{
    // The layout named where the picture belongs, its own name forgotten.
    const QString layout = m_dir.filePath(QStringLiteral("typo.ini"));
    const QByteArray text("; Mein Skin\n[zoomin]\nx=3\n");
    QFile file(layout);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Writes the text out before the program sees the file, and lets the same QFile be opened
    // again for reading below.
    file.close();

    const Finished run = runWithoutDisplay({QStringLiteral("--render"), layout});

    // Refused as a wrong argument. A program that took the path for its target would have replaced
    // the user's layout, which the bytes read back rule out.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("ist keine PNG-Datei"), run.err.constData());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
}

void ProgramTest::renderWithPicturesRepeats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("refused");

    // Half of the bytes keeps the start of the file, by which its format can be told, but loses
    // the end of its data.
    for (const WholePictureFile& file : WholePictureFiles())
        QTest::addRow("%s cut in half", file.name)
            << QString::fromLatin1(file.name) << file.content.first(file.content.size() / 2)
            << true;
    // No run of the file sets the skipped pixels, so they would show whatever memory held unless
    // the reader fills them. The file is whole and has to be drawn.
    QTest::newRow("bitmap skipping pixels")
        << "skipping.bmp" << RunLengthBitmap(QSize(48, 35), true) << false;
}

// Three runs on the same files give the same picture, or the same refusal: nothing of the
// process's memory reaches the output.
void ProgramTest::renderWithPicturesRepeats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, refused);

    QTemporaryDir folder;
    // An element's picture where its extension may be one, else the map screen's.
    const QString extension = name.sliced(name.lastIndexOf(u'.') + 1);
    // An element's picture is found in a folder by its name, so it is written as zoomin with its
    // extension and the folder is passed. Other formats are passed as a file.
    const bool ofElement =
        std::ranges::find(PictureExtensions, QStringView(extension)) != PictureExtensions.end();
    const QString path = folder.filePath(ofElement ? "zoomin." + extension : name);
    QVERIFY(writeFile(path, content));
    QList<Finished> runs;
    for (int i = 0; i < 3; ++i) {
        // A target of its own for each run, so that no run can pass with the picture of the one
        // before.
        const QString target = folder.filePath(QStringLiteral("out%1.png").arg(i));
        runs << runWithoutDisplay({"--render", target, ofElement ? "--pictures" : "--map-picture",
                                   ofElement ? folder.path() : path});
        QFile written(target);
        QVERIFY(!written.exists() || written.open(QIODevice::ReadOnly));
        // The picture's bytes take the place of standard output, so the loop below compares
        // pictures. A run that wrote none leaves the array empty.
        runs.back().out = written.exists() ? written.readAll() : QByteArray();
    }
    for (const Finished& run : runs) {
        QCOMPARE(run.status, refused ? 1 : 0);
        // The targets differ from run to run, so equal texts also mean that the message does not
        // name the target.
        QCOMPARE(run.err, runs.front().err);
        QCOMPARE(run.out, runs.front().out);
    }
    if (refused) {
        QCOMPARE(runs.front().err, "tarvilo: „" + QFile::encodeName(path) +
                                       "“: beschädigt oder unvollständig (die "
                                       "Datei endet vor dem Ende ihrer Bilddaten)\n");
    } else {
        QVERIFY(runs.front().err.isEmpty());
        QVERIFY(!runs.front().out.isEmpty());
    }
}

void ProgramTest::renderTellsOnlyItsOwnReason_data()
{
    QTest::addColumn<QByteArray>("content");

    const QImage screen = PatternPicture(QSize(240, 320), 2);
    QByteArray png = EncodedPicture(screen, "png");
    // Position 40 from the chunk's name is byte 36 of its data, after the four letters. Flipping
    // bits with 0x55 is sure to change it, so the stored check sum no longer fits.
    png[png.indexOf("IDAT") + 40] = char(png[png.indexOf("IDAT") + 40] ^ 0x55);
    QTest::newRow("PNG with a wrong check sum") << png;
    QByteArray jpeg = EncodedPicture(screen, "jpeg");
    // The counts of the code lengths of the first Huffman table, far more than it holds.
    const qsizetype table = jpeg.indexOf("\xff\xc4");
    // A marker not found would give -1, and the loop would overwrite bytes near the start of the
    // file.
    QVERIFY(table > 0);
    // The counts follow the marker (2 bytes), the length (2) and the table's number (1), hence 5.
    // Sixteen times 255 announces 4080 codes.
    for (int i = 0; i < 16; ++i)
        jpeg[table + 5 + i] = char(0xff);
    QTest::newRow("JPEG with a bogus Huffman table") << jpeg;
}

// The German reason alone, not the English lines of Qt's image readers or of libpng.
void ProgramTest::renderTellsOnlyItsOwnReason()
{
    QFETCH(QByteArray, content);

    QTemporaryDir folder;
    // Without an extension, only the content can tell the format.
    const QString path = folder.filePath(QStringLiteral("screen"));
    QVERIFY(writeFile(path, content));
    const Finished run = runWithoutDisplay(
        {"--render", folder.filePath(QStringLiteral("out.png")), "--map-picture", path});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith("tarvilo: „" + QFile::encodeName(path) +
                                "“: beschädigt oder unvollständig ("),
             run.err.constData());
    // A second line could only come from a library underneath; the start of the one allowed line
    // is checked above.
    QCOMPARE(run.err.count('\n'), 1);
}

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
