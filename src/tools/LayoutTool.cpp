// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutTool.h"

#include "layout/DecimalInt32.h"
#include "layout/DeviceSize.h"
#include "layout/LayoutCheck.h"
#include "layout/LayoutDifference.h"
#include "layout/LayoutFile.h"
#include "layout/QuotedText.h"
#include "layout/RectTable.h"
#include "layout/SaturatedInt32.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace tarvilo {
namespace {

// Runs a small command line over layout files. The entry function passes the arguments to run(),
// which answers the help and version options itself, looks other commands up in a table and checks
// the argument count and file names before calling the command's function. Those functions index
// their arguments relying on that check. Wrong use is thrown as UsageError and ends in status 2, a
// failed write in status 1; otherwise the command's own return value is the status.
constexpr std::string_view Help =
    "Aufruf: tarvilo-layout BEFEHL DATEI [WERTE]\n"
    "Liest, schreibt und prüft Skin-Layout-Dateien, wie es der Editor Tarvilo tut.\n"
    "\n"
    "Befehle:\n"
    "  show DATEI                     zeigt die 19 gespeicherten Elemente in Dateireihenfolge,\n"
    "                                 je Zeile: Abschnitt x y cx cy (Breite, Höhe, X, Y)\n"
    "  set DATEI ABSCHNITT B H X Y    setzt Breite, Höhe, X und Y eines Elements\n"
    "                                 (ganze Zahlen von -2147483647 bis 2147483647)\n"
    "  reset DATEI                    schreibt das Standard-Layout in die Datei\n"
    "  check DATEI                    meldet, was an den Layout-Werten der Datei auffällt\n"
    "  check --diagonal ZOLL DATEI    ebenso, und jedes Element, das auf einem Gerät mit dieser\n"
    "                                 Bildschirmdiagonale (1 bis 20 Zoll, 3.5 oder 3,5) unter\n"
    "                                 7 mm breit oder hoch ist, mit seiner Größe in mm\n"
    "  diff DATEI1 DATEI2             zeigt die Elemente, deren Rechteck sich unterscheidet,\n"
    "                                 je Zeile: Abschnitt x y cx cy -> x y cx cy\n"
    "  --help                         zeigt diese Hilfe\n"
    "  --version                      zeigt die Version\n"
    "\n"
    "Alle anderen Zeilen der Datei bleiben beim Schreiben Byte für Byte erhalten.\n"
    "Rückgabewert: 0 Erfolg, 1 Schreibfehler, Befunde von check oder Unterschiede von diff,\n"
    "2 falscher Aufruf oder eine Datei ohne Layout bei diff.\n";

// Thrown by run() and the commands, caught in RunLayoutTool, which puts the tool's name before the
// text and a pointer to the help after it. The text is therefore a bare phrase without a full
// stop.
struct UsageError
{
    std::string text;
};

// A layout file as read, with what the read found.
struct Layout
{
    RectTable rects;
    // Tells a file that could not be read from one that was read but has no layout sections.
    LayoutRead read;
};

// The layout as show reads it: a file that cannot be read gives zeros and a note on err.
Layout readLayout(const std::string& file, std::ostream& err)
{
    Layout layout;
    layout.read = ReadLayoutSections(file, layout.rects);
    if (!layout.read.readable)
        err << "tarvilo-layout: " << file
            << " kann nicht gelesen werden; alle Werte gelten als 0.\n";
    return layout;
}

// Prints the size before the position, the order in which set takes its values: width 10, height
// 20, left 30 and top 40 give "10 20 30 40".
std::ostream& operator<<(std::ostream& out, const TElementRect& r)
{
    return out << r.Width << ' ' << r.Height << ' ' << r.Left << ' ' << r.Top;
}

int show(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    const auto rects = readLayout(arguments[0], err).rects;
    for (const auto* element : FileOrder())
        out << element->Section << ' ' << CurrentRect(rects, *element) << '\n';
    // An unreadable file ends in 0 too; only the note on err tells it apart.
    return 0;
}

int set(std::span<const std::string> arguments, std::ostream&, std::ostream&)
{
    // An element that is known but not stored is refused like an unknown name, before the file is
    // touched.
    const auto* element = FindBySection(arguments[1]);
    if (!element || !element->Stored)
        throw UsageError{"„" + arguments[1] +
                         "“ ist kein gespeichertes Element (z. B. route, zoomin, schematic2)"};
    // All four numbers are checked before the write, so a bad last one leaves the file as it was.
    // The offset 2 skips the file and the section.
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A value that the file would read back otherwise is refused too.
        const auto number = ParseDecimalInt32(arguments[2 + i]);
        if (!number || !IsLayoutValue(*number))
            throw UsageError{"„" + arguments[2 + i] + "“ ist keine ganze Zahl von " +
                             std::to_string(LeastLayoutValue) + " bis " +
                             std::to_string(GreatestLayoutValue)};
        values[i] = *number;
    }
    // The values go on in the order typed, which must match the order in which the rectangle is
    // initialised.
    WriteElementRect(arguments[0], *element, {values[0], values[1], values[2], values[3]});
    return 0;
}

int reset(std::span<const std::string> arguments, std::ostream&, std::ostream&)
{
    // A default-constructed table serves as the standard layout, so changing its defaults changes
    // what reset writes.
    WriteLayoutFile(arguments[0], RectTable());
    return 0;
}

// The file is the last argument; before it may stand "--diagonal ZOLL".
int check(std::span<const std::string> arguments, std::ostream& out, std::ostream&)
{
    static constexpr std::string_view Option = "--diagonal";
    // run() lets one or three arguments through. A lone "--diagonal" would otherwise be taken for
    // the file name.
    if (arguments.size() == 1 && arguments[0] == Option)
        throw UsageError{"nach --diagonal fehlen die Bildschirmdiagonale und die Datei"};
    std::optional<double> diagonal;
    if (arguments.size() == 3) {
        // Tested before the first argument, so that "check a.ini --diagonal 7" is told about the
        // order and not that "a.ini" is an unknown option.
        if (arguments[1] == Option)
            throw UsageError{"--diagonal ZOLL steht vor der Datei"};
        if (arguments[0] != Option)
            throw UsageError{"unbekannte Option " + QuotedText(arguments[0])};
        diagonal = ParseDiagonal(arguments[1]);
        if (!diagonal)
            throw UsageError{QuotedText(arguments[1]) +
                             " ist keine Bildschirmdiagonale von 1 bis 20 Zoll"};
    }
    const std::string& file = arguments.back();
    const auto findings = CheckLayoutFile(file, diagonal);
    for (const auto& finding : findings) {
        out << file << ':';
        if (finding.line != 0)
            out << finding.line << ':';
        out << ' ' << finding.text << '\n';
    }
    return findings.empty() ? 0 : 1;
}

int diff(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    // Both files are read before either is judged, and the braces fix the order, so notes on err
    // follow the order of the arguments.
    const std::array layouts{readLayout(arguments[0], err), readLayout(arguments[1], err)};
    // Only a file that was read and has no layout sections ends the command here. An unreadable
    // one already has its note and is compared as zeros.
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // Every element would differ from the zeros it gives them, which says nothing.
        if (layouts[i].read.readable && layouts[i].read.sections == 0) {
            err << "tarvilo-layout: „" << arguments[i] << "“ enthält kein Layout\n";
            return 2;
        }
    }
    const RectTable& before = layouts[0].rects;
    const RectTable& after = layouts[1].rects;
    const auto differing = DifferingElements(before, after);
    for (const auto* element : differing)
        out << element->Section << ' ' << CurrentRect(before, *element) << " -> "
            << CurrentRect(after, *element) << '\n';
    return differing.empty() ? 0 : 1;
}

// A row of the table by which run() finds, checks and calls a command.
struct Command
{
    std::string_view name;
    std::string_view form; // the call as the usage error shows it
    // The number of arguments without the option; check has 1 here and 2 in options, so it takes 1
    // or 3 but not 2.
    std::size_t arguments;
    std::size_t files;   // how many of the arguments after the option, from the first, name files
    std::size_t options; // how many arguments may stand before them, as one option with its value
    int (*run)(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
};

// A new command needs a row here, a larger array size and its own lines in Help, which is separate
// text.
constexpr std::array<Command, 5> Commands{{
    {"show", "show DATEI", 1, 1, 0, show},
    {"set", "set DATEI ABSCHNITT BREITE HÖHE X Y", 6, 1, 0, set},
    {"reset", "reset DATEI", 1, 1, 0, reset},
    {"check", "check [--diagonal ZOLL] DATEI", 1, 1, 2, check},
    {"diff", "diff DATEI1 DATEI2", 2, 2, 0, diff},
}};

int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        throw UsageError{"Befehl fehlt"};
    const auto& name = arguments[0];
    const auto rest = arguments.subspan(1);
    // These options are answered before the table is searched, and arguments after them are
    // ignored.
    if (name == "--help" || name == "-h") {
        out << Help;
        return 0;
    }
    if (name == "--version") {
        out << "tarvilo-layout " << TARVILO_VERSION << '\n';
        return 0;
    }
    const auto command = std::ranges::find(Commands, name, &Command::name);
    if (command == Commands.end())
        throw UsageError{"unbekannter Befehl " + QuotedText(name)};
    if (rest.size() != command->arguments &&
        (command->options == 0 || rest.size() != command->arguments + command->options))
        throw UsageError{"erwartet: tarvilo-layout " + std::string(command->form)};
    // The count check above leaves only 0 or the size of the option here, so the subtraction
    // cannot wrap. For "check --diagonal 7 a.ini" it is 3 - 1 = 2, and the name tested is rest[2].
    const std::size_t skipped = rest.size() - command->arguments;
    if (std::ranges::any_of(rest.subspan(skipped, command->files), &std::string::empty))
        throw UsageError{"der Dateiname ist leer"};
    // The option is passed on as well, since the command interprets it itself.
    return command->run(rest, out, err);
}

} // namespace

int RunLayoutTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    try {
        return run(arguments, out, err);
    } catch (const UsageError& error) {
        err << "tarvilo-layout: " << error.text << " (siehe tarvilo-layout --help)\n";
        return 2;
    } catch (const LayoutWriteError& error) {
        // The cause is added in brackets only if there is one.
        err << "tarvilo-layout: " << error.what() << '.';
        if (!error.cause().empty())
            err << " (" << error.cause() << ')';
        err << '\n';
        return 1;
    }
}

} // namespace tarvilo
