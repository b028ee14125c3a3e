// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "gui/files/FileNameBytes.h"

#include <QTest>

// Feeds argument lists to WindowStartFor() and checks whether a window start comes back and what
// it holds. QTest runs each slot once per row of the _data slot of the same name, and the slot
// fetches the row's columns by name. Rows without a window expect an empty optional, so the slots
// look into the result only after checking that it exists. TransparentColour is declared as a meta
// type because it serves as a column type.
Q_DECLARE_METATYPE(TransparentColour)

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void windowStart_data();
    void windowStart();
    void fileNamesKeepTheirBytes_data();
    void fileNamesKeepTheirBytes();
    void zoomFactor_data();
    void zoomFactor();
    void pictureOptions_data();
    void pictureOptions();
};

// In the rows without a window the layout file is a placeholder that windowStart() does not
// compare.
void CommandLineTest::windowStart_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("layoutFile");

    QTest::newRow("nothing") << QStringList{} << true << "";
    QTest::newRow("file") << QStringList{"/home/skins/layout.ini"} << true
                          << "/home/skins/layout.ini";
    QTest::newRow("relative file with blank")
        << QStringList{"mein skin.ini"} << true << "mein skin.ini";
    // After "--" even a text that starts with dashes is a file name, so this is not the render
    // option of the rows below.
    QTest::newRow("file named like an option after --")
        << QStringList{"--", "--render"} << true << "--render";
    QTest::newRow("two files") << QStringList{"a.ini", "b.ini"} << false << "";
    QTest::newRow("render") << QStringList{"--render", "bild.png"} << false << "";
    QTest::newRow("render with file")
        << QStringList{"--render", "bild.png", "layout.ini"} << false << "";
    QTest::newRow("scale alone") << QStringList{"--scale", "2", "layout.ini"} << false << "";
    QTest::newRow("help") << QStringList{"--help"} << false << "";
    QTest::newRow("version") << QStringList{"-v"} << false << "";
    // A valid layout file does not make up for an unknown option: the whole command line yields no
    // window start.
    QTest::newRow("unknown option") << QStringList{"--verbose", "layout.ini"} << false << "";
    QTest::newRow("Qt option") << QStringList{"-style", "fusion"} << false << "";
}

void CommandLineTest::windowStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(QString, layoutFile);

    // The program name goes first because WindowStartFor() takes the whole argument list; without
    // it the first real argument would be in its place.
    const std::optional<WindowStart> start =
        WindowStartFor(QStringList{QStringLiteral("tarvilo")} + arguments);
    QCOMPARE(start.has_value(), window);
    if (start)
        QCOMPARE(start->layoutFile, layoutFile);
}

// Covers valid UTF-8 as well as byte sequences that no UTF-8 decoder may accept, since a file name
// may be any bytes.
void CommandLineTest::fileNamesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("ASCII") << QByteArray("skin.ini");
    // A hexadecimal escape runs on to the first character that is no hexadecimal digit. The r ends
    // this one; a letter from a to f would become part of it.
    QTest::newRow("UTF-8") << QByteArray("Skin f\xc3\xbcr Tests.ini");
    // These bytes are valid and encode the very character that decoders put in place of broken
    // input, so the two cases must stay distinguishable.
    QTest::newRow("UTF-8 of U+FFFD") << QByteArray("\xef\xbf\xbd.ini");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80.ini");
    QTest::newRow("Latin-1") << QByteArray("\xe4\xf6\xfc.ini");
    // C0 AF would be a two-byte form of "/" (2F), which UTF-8 forbids.
    QTest::newRow("overlong") << QByteArray("\xc0\xaf.ini");
    // ED B2 80 would decode to U+DC80, half of a surrogate pair, which is not allowed in UTF-8.
    QTest::newRow("surrogate") << QByteArray("\xed\xb2\x80.ini");
    // Sequences are cut short in the middle and at the end: two bytes of three, then three of
    // four.
    QTest::newRow("broken off") << QByteArray("\xe2\x82.ini\xf0\x9f\x98");
}

void CommandLineTest::fileNamesKeepTheirBytes()
{
    QFETCH(QByteArray, name);
    const QString text = FileNameText(name);
    QCOMPARE(FileNameBytes(text), name);
    // The condition holds just for valid UTF-8, because broken bytes decode to U+FFFD and come
    // back as EF BF BD. Such valid names must get their ordinary text, not a special form.
    if (QString::fromUtf8(name).toUtf8() == name)
        QCOMPARE(text, QString::fromUtf8(name));

    // Given on the command line, such a name reaches the window as it is.
    const std::optional<WindowStart> start = WindowStartFor({QStringLiteral("tarvilo"), text});
    QVERIFY(start);
    QCOMPARE(FileNameBytes(start->layoutFile), name);
}

// The accepted factors run from 1 to 4; 0, 5 and a number with trailing characters are refused.
void CommandLineTest::zoomFactor_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name
    QTest::addColumn<int>("zoom");              // 0: no window

    QTest::newRow("none") << QStringList{"layout.ini"} << 1;
    QTest::newRow("3") << QStringList{"--zoom", "3"} << 3;
    QTest::newRow("4 with file") << QStringList{"layout.ini", "--zoom=4"} << 4;
    QTest::newRow("1") << QStringList{"--zoom", "1"} << 1;
    QTest::newRow("5") << QStringList{"--zoom", "5"} << 0;
    QTest::newRow("0") << QStringList{"--zoom", "0"} << 0;
    QTest::newRow("not a number") << QStringList{"--zoom", "2x"} << 0;
    QTest::newRow("with render") << QStringList{"--zoom", "2", "--render", "bild.png"} << 0;
}

void CommandLineTest::zoomFactor()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, zoom);

    const std::optional<WindowStart> start =
        WindowStartFor(QStringList{QStringLiteral("tarvilo")} + arguments);
    // There are two levels of absence: no start gives 0, a start without a zoom gives 1. The rows
    // "none" and "1" therefore expect the same number.
    QCOMPARE(start ? start->zoom.value_or(1) : 0, zoom);
}

void CommandLineTest::pictureOptions_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name
    QTest::addColumn<bool>("window");
    QTest::addColumn<QStringList>("pictures"); // folder, map picture, schematic picture
    QTest::addColumn<bool>("outlines");
    QTest::addColumn<TransparentColour>("colour");

    using enum TransparentColour;
    QTest::newRow("none") << QStringList{"layout.ini"} << true << QStringList{"", "", ""} << false
                          << None;
    QTest::newRow("folder") << QStringList{"--pictures", "/skin/bmp", "layout.ini"} << true
                            << QStringList{"/skin/bmp", "", ""} << false << None;
    // Covers both spellings, value after a blank and value after "=", along with a flag that takes
    // no value.
    QTest::newRow("screens and outlines")
        << QStringList{"--map-picture", "karte.png", "--schematic-picture=schema.png",
                       "--outlines",    "--zoom",    "2"}
        << true << QStringList{"", "karte.png", "schema.png"} << true << None;
    // The columns after false are placeholders, as pictureOptions() returns before comparing them.
    QTest::newRow("with render") << QStringList{"--pictures", "bmp", "--render", "bild.png"}
                                 << false << QStringList{} << false << None;
    QTest::newRow("folder missing")
        << QStringList{"--pictures"} << false << QStringList{} << false << None;
    QTest::newRow("transparent white")
        << QStringList{"--pictures", "bmp", "--transparent-colour", "weiss"} << true
        << QStringList{"bmp", "", ""} << false << White;
    QTest::newRow("transparent magenta") << QStringList{"--transparent-colour=magenta"} << true
                                         << QStringList{"", "", ""} << false << Magenta;
    QTest::newRow("transparent bottom left")
        << QStringList{"--transparent-colour", "links-unten", "layout.ini"} << true
        << QStringList{"", "", ""} << false << BottomLeft;
    // Naming "keine" gives the same colour setting as leaving the option out.
    QTest::newRow("transparent none") << QStringList{"--transparent-colour", "keine"} << true
                                      << QStringList{"", "", ""} << false << None;
    QTest::newRow("unknown colour")
        << QStringList{"--transparent-colour", "rot"} << false << QStringList{} << false << None;
}

void CommandLineTest::pictureOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(QStringList, pictures);
    QFETCH(bool, outlines);
    QFETCH(TransparentColour, colour);

    const std::optional<WindowStart> start =
        WindowStartFor(QStringList{QStringLiteral("tarvilo")} + arguments);
    QCOMPARE(start.has_value(), window);
    if (!start)
        return;
    // The extra parentheses keep the commas inside the braces from splitting the arguments of the
    // QCOMPARE macro. The order must match the pictures column.
    QCOMPARE((QStringList{start->pictures.folder, start->pictures.mapPicture,
                          start->pictures.schematicPicture}),
             pictures);
    QCOMPARE(start->pictures.outlines, outlines);
    QCOMPARE(start->pictures.transparentColour, colour);
}

// Runs the tests without creating an application object, which none of these slots uses.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
