#include "LayoutTool.h"

#include "layout/LayoutCheck.h"
#include "layout/LayoutFile.h"
#include "layout/RectTable.h"
#include "layout/ini/FileAccess.h"

#include <charconv>
#include <optional>

namespace tarvilo {
namespace {

constexpr std::string_view Version = "0.1.1";

constexpr std::string_view Help =
    "Aufruf: tarvilo-layout BEFEHL DATEI [WERTE]\n"
    "Liest, schreibt und prüft Skin-Layout-Dateien, wie es der Editor Tarvilo tut.\n"
    "\n"
    "Befehle:\n"
    "  show DATEI                     zeigt die 19 gespeicherten Elemente in Dateireihenfolge,\n"
    "                                 je Zeile: Abschnitt x y cx cy (Breite, Höhe, X, Y)\n"
    "  set DATEI ABSCHNITT B H X Y    setzt Breite, Höhe, X und Y eines Elements\n"
    "  reset DATEI                    schreibt das Standard-Layout in die Datei\n"
    "  check DATEI                    meldet, was an den Layout-Werten der Datei auffällt\n"
    "  --help                         zeigt diese Hilfe\n"
    "  --version                      zeigt die Version\n"
    "\n"
    "Alle anderen Zeilen der Datei bleiben beim Schreiben Byte für Byte erhalten.\n"
    "Rückgabewert: 0 Erfolg, 1 Schreibfehler oder Befunde von check, 2 falscher Aufruf.\n";

struct UsageError
{
    std::string text;
};

std::optional<std::int32_t> parseNumber(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void expectArguments(std::span<const std::string> arguments, std::size_t count,
                     std::string_view form)
{
    if (arguments.size() != count)
        throw UsageError{"erwartet: tarvilo-layout " + std::string(form)};
}

int show(const std::string& file, std::ostream& out, std::ostream& err)
{
    RectTable rects;
    if (!ReadLayoutFile(file, rects))
        err << "tarvilo-layout: " << file
            << " kann nicht gelesen werden; alle Werte gelten als 0.\n";
    for (const auto* element : FileOrder()) {
        const auto r = CurrentRect(rects, *element);
        out << element->Section << ' ' << r.Width << ' ' << r.Height << ' ' << r.Left << ' '
            << r.Top << '\n';
    }
    return 0;
}

int set(std::span<const std::string> arguments)
{
    const auto* element = FindBySection(arguments[1]);
    if (!element || !element->Stored)
        throw UsageError{"„" + arguments[1] +
                         "“ ist kein gespeichertes Element (z. B. route, zoomin, schematic2)"};
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto number = parseNumber(arguments[2 + i]);
        if (!number)
            throw UsageError{"„" + arguments[2 + i] +
                             "“ ist keine ganze Zahl mit Vorzeichen (32 Bit)"};
        values[i] = *number;
    }
    WriteElementRect(arguments[0], *element, {values[0], values[1], values[2], values[3]});
    return 0;
}

int check(const std::string& file, std::ostream& out)
{
    FileSource source(file);
    bool readable = source.isOpen();
    std::vector<LayoutFinding> findings;
    try {
        if (readable)
            findings = CheckLayoutText(source);
    } catch (const FileReadError&) {
        readable = false;
    }
    if (!readable) {
        out << file
            << ": Datei fehlt oder kann nicht gelesen werden; alle Elemente bekämen 0 × 0 an 0, "
               "0.\n";
        return 1;
    }
    for (const auto& finding : findings) {
        out << file << ':';
        if (finding.line != 0)
            out << finding.line << ':';
        out << ' ' << finding.text << '\n';
    }
    return findings.empty() ? 0 : 1;
}

int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        throw UsageError{"Befehl fehlt"};
    const auto& command = arguments[0];
    const auto rest = arguments.subspan(1);
    if (command == "--help" || command == "-h") {
        out << Help;
        return 0;
    }
    if (command == "--version") {
        out << "tarvilo-layout " << Version << '\n';
        return 0;
    }
    if (command == "show") {
        expectArguments(rest, 1, "show DATEI");
        return show(rest[0], out, err);
    }
    if (command == "set") {
        expectArguments(rest, 6, "set DATEI ABSCHNITT BREITE HÖHE X Y");
        return set(rest);
    }
    if (command == "reset") {
        expectArguments(rest, 1, "reset DATEI");
        WriteLayoutFile(rest[0], RectTable());
        return 0;
    }
    if (command == "check") {
        expectArguments(rest, 1, "check DATEI");
        return check(rest[0], out);
    }
    throw UsageError{"unbekannter Befehl „" + command + "“"};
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
        err << "tarvilo-layout: " << error.what() << '.';
        if (!error.cause().empty())
            err << " (" << error.cause() << ')';
        err << '\n';
        return 1;
    }
}

} // namespace tarvilo
