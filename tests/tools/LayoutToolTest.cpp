// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/LayoutTool.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tarvilo;
using namespace std::string_literals;

namespace {

// Runs the layout tool within the test process through RunLayoutTool and checks its exit status,
// its two output streams and the files it leaves. Tests that need a layout mostly let reset write
// the default one into a TempDir and then change or read it with further runs, so one run affects
// the next only through files. Status 0 means success, 1 a finding, a difference or a failed
// write, and 2 a call or input that is refused. Expected rectangles read width, height, X, Y.
struct Run
{
    // Not a status that these tests expect, so a value that was never set would stand out.
    int status = -1;
    std::string out;
    std::string err;
};

// The arguments start with the command; the program's name is not among them. Fresh streams for
// each call keep the output of one run out of the next.
Run run(std::vector<std::string> arguments)
{
    std::ostringstream out, err;
    Run result;
    result.status = RunLayoutTool(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// What show prints for a file fresh from reset: 19 elements in the order of the file, as section,
// width, height, X, Y. The line for zoomin thus means 48 × 35 pixels at 192, 34. The element auto
// is not among them, as the layout file does not hold it.
const std::string DefaultShow =
    "route 48 35 0 0\npan 48 35 48 0\nnorth 48 35 96 0\n"
    "birdview 48 35 144 0\ncenter 48 35 192 0\nzoomin 48 35 192 34\n"
    "zoomwin 24 108 216 69\nzoomout 48 35 192 178\nto 183 20 57 248\n"
    "from 183 20 57 266\ndistance 57 38 0 248\nlargedummy 240 15 0 286\n"
    "menu 57 20 0 301\ninfo 32 20 57 301\nrouteinfo 57 62 183 124\n"
    "nextinfo 57 62 183 186\ninfobar 240 15 0 286\nschematic 57 51 0 197\n"
    "schematic2 57 41 0 156\n";

} // namespace

TEST(LayoutTool, ResetThenShowAndCheckClean)
{
    TempDir temp;
    const auto file = temp.file("skin.ini");
    // The file does not exist yet, so this also shows that reset creates it.
    EXPECT_EQ(run({"reset", file}).status, 0);
    const auto shown = run({"show", file});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, DefaultShow);
    EXPECT_EQ(shown.err, "");
    const auto checked = run({"check", file});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, "");
}

TEST(LayoutTool, SetChangesOneSectionOnly)
{
    TempDir temp;
    const auto file = temp.write("skin.ini", "[other]\r\nkey=1\r\n");
    EXPECT_EQ(run({"set", file, "zoomin", "-5", "+7", "2147483647", "-2147483647"}).status, 0);
    // In the file x and y hold the width and height, while cx and cy hold the position. The four
    // arguments therefore land in x, y, cx and cy in that order. The foreign section stays as it
    // was, the new one is appended with CRLF line ends, and "+7" is stored without its sign.
    const std::string set =
        "[other]\r\nkey=1\r\n[zoomin]\r\nx=-5\r\ny=7\r\ncx=2147483647\r\ncy=-2147483647\r\n";
    EXPECT_EQ(slurp(file), set);
    // A value that the file would read back as 0 is a wrong call.
    const auto refused = run({"set", file, "zoomin", "1", "2", "3", "-2147483648"});
    EXPECT_EQ(refused.status, 2);
    // Only the start of the message is compared; what follows the range is left open here.
    const std::string refusal =
        "tarvilo-layout: „-2147483648“ ist keine ganze Zahl von -2147483647 bis 2147483647";
    EXPECT_EQ(refused.err.substr(0, refusal.size()), refusal);
    // The first three numbers were good, yet none of them may reach the file once the fourth is
    // refused.
    EXPECT_EQ(slurp(file), set);
}

TEST(LayoutTool, ShowMissingFileGivesZerosAndANote)
{
    TempDir temp;
    const auto shown = run({"show", temp.file("none.ini")});
    EXPECT_EQ(shown.status, 0);
    // The first two lines are 14 and 12 characters long, 26 together. A missing file is not an
    // error for show: the zeros go to the output and the note to the error stream.
    EXPECT_EQ(shown.out.substr(0, 26), "route 0 0 0 0\npan 0 0 0 0\n");
    EXPECT_NE(shown.err.find("kann nicht gelesen werden"), std::string::npos);
}

TEST(LayoutTool, CheckOfAFileThatCannotBeReadIsAFinding)
{
    TempDir temp;
    // The second path is a folder, which exists but cannot be read as a layout. It must give the
    // same finding as a file that is not there.
    for (const auto& file : {temp.file("none.ini"), temp.path().string()}) {
        const auto checked = run({"check", file});
        EXPECT_EQ(checked.status, 1);
        EXPECT_EQ(checked.out, file + ": Datei fehlt oder kann nicht gelesen werden; alle Elemente "
                                      "bekämen 0 × 0 an 0, 0.\n");
    }
}

TEST(LayoutTool, WriteErrorNamesTheFileWithAFullStopAndTheCause)
{
    TempDir temp;
    const auto readOnly = temp.write("read-only.ini", "[route]\nx=1\n");
    // Replaces the whole mode, so the file can still be read but has no write permission.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    // Four targets that cannot be written, each with its own cause: no parent folder, no
    // permission, a folder in place of a file, and a device.
    const struct
    {
        std::string file, cause;
    } cases[] = {
        {temp.file("missing/skin.ini"), "Ordner nicht gefunden"},
        {readOnly, "keine Schreibberechtigung"},
        {temp.path().string(), "ist ein Ordner"},
        {"/dev/null", "keine gewöhnliche Datei"},
    };
    for (const auto& c : cases) {
        // reset and set are the two commands that write, and both must give the same message for
        // the same cause.
        for (const auto& arguments :
             {std::vector<std::string>{"reset", c.file},
              std::vector<std::string>{"set", c.file, "route", "1", "2", "3", "4"}}) {
            const auto result = run(arguments);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "tarvilo-layout: nach " + c.file +
                                      " kann nicht geschrieben werden. (" + c.cause + ")\n");
        }
    }
    // Both commands failed on this file, and neither may have emptied or shortened it beforehand.
    EXPECT_EQ(slurp(readOnly), "[route]\nx=1\n");
}

// Each parameter is a complete argument list that must be refused.
class LayoutToolUsage : public testing::TestWithParam<std::vector<std::string>>
{};

TEST_P(LayoutToolUsage, IsRefusedWithOneGermanLine)
{
    TempDir temp;
    // A copy, since the parameter itself is constant and the placeholder is filled in below.
    auto arguments = GetParam();
    for (auto& argument : arguments) {
        // Only an argument that is exactly FILE becomes a path in the temporary folder. Empty
        // strings stay empty, as an empty file name is one of the mistakes tested.
        if (argument == "FILE")
            argument = temp.file("skin.ini");
    }
    const auto result = run(arguments);
    EXPECT_EQ(result.status, 2);
    // Holds even for the argument "3\n5": a line break in the input must not reach the message.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("siehe tarvilo-layout --help"), std::string::npos);
    // The file did not exist before, so a refused reset or set must not have created it.
    EXPECT_FALSE(std::filesystem::exists(temp.file("skin.ini")));
}

// On the command line a section name must match exactly, so "Route" is refused, and so is auto.
// Numbers must be plain decimal: "0x10" is refused here although a layout file may hold such a
// value. Diagonals run from 1 to 20, so "0,9" and "20.5" fall just outside. The option is accepted
// only with check and only in front of the file.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LayoutToolUsage,
    testing::Values(
        std::vector<std::string>{}, std::vector<std::string>{"frobnicate", "FILE"},
        std::vector<std::string>{"show"}, std::vector<std::string>{"show", "FILE", "FILE"},
        std::vector<std::string>{"set", "FILE", "route", "1", "2", "3"},
        std::vector<std::string>{"set", "FILE", "auto", "1", "2", "3", "4"},
        std::vector<std::string>{"set", "FILE", "Route", "1", "2", "3", "4"},
        std::vector<std::string>{"set", "FILE", "route", "1", "2", "3", "2147483648"},
        std::vector<std::string>{"set", "FILE", "route", "1", "2", "-2147483648", "4"},
        std::vector<std::string>{"set", "FILE", "route", "1.5", "2", "3", "4"},
        std::vector<std::string>{"set", "FILE", "route", "0x10", "2", "3", "4"},
        std::vector<std::string>{"set", "FILE", "route", "+-1", "2", "3", "4"},
        std::vector<std::string>{"set", "FILE", "route", "", "2", "3", "4"},
        std::vector<std::string>{"reset"}, std::vector<std::string>{"check"},
        std::vector<std::string>{"diff", "FILE"}, std::vector<std::string>{"show", ""},
        std::vector<std::string>{"set", "", "route", "1", "2", "3", "4"},
        std::vector<std::string>{"reset", ""}, std::vector<std::string>{"check", ""},
        std::vector<std::string>{"diff", "", "FILE"}, std::vector<std::string>{"diff", "FILE", ""},
        std::vector<std::string>{"check", "--diagonal", "FILE"},
        std::vector<std::string>{"check", "--diagonal", "0,9", "FILE"},
        std::vector<std::string>{"check", "--diagonal", "20.5", "FILE"},
        std::vector<std::string>{"check", "--diagonal", "drei", "FILE"},
        std::vector<std::string>{"check", "--diagonal", "3.5", ""},
        std::vector<std::string>{"check", "--diagonale", "3.5", "FILE"},
        std::vector<std::string>{"check", "FILE", "--diagonal", "3.5"},
        std::vector<std::string>{"show", "--diagonal", "3.5", "FILE"},
        std::vector<std::string>{"check", "--diagonal"},
        std::vector<std::string>{"check", "--diagonal", "3\n5", "FILE"},
        std::vector<std::string>{"check", "--diagonal", std::string(5000, '3'), "FILE"}));

TEST(LayoutTool, UsageErrorsSayWhatIsWrongInOneShortLine)
{
    // Quoted input is cut at a line break or after 40 characters and then marked with "…", so 5000
    // digits still give a short line. In the last case a word stands where --diagonal belongs, so
    // it is reported as an unknown option.
    const std::pair<std::vector<std::string>, std::string> cases[]{
        {{"check", "--diagonal"}, "nach --diagonal fehlen die Bildschirmdiagonale und die Datei"},
        {{"check", "neu.ini", "--diagonal", "3,5"}, "--diagonal ZOLL steht vor der Datei"},
        {{"check", "--diagonal", "3\n5", "neu.ini"},
         "„3…“ ist keine Bildschirmdiagonale von 1 bis 20 Zoll"},
        {{"check", "--diagonal", std::string(5000, '3'), "neu.ini"},
         "„" + std::string(40, '3') + "…“ ist keine Bildschirmdiagonale von 1 bis 20 Zoll"},
        {{"check", std::string(100, 'x'), "3", "neu.ini"},
         "unbekannte Option „" + std::string(40, 'x') + "…“"},
    };
    for (const auto& [arguments, says] : cases) {
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 2);
        // Compares the whole error text, so nothing may stand before or after the one line.
        EXPECT_EQ(result.err, "tarvilo-layout: " + says + " (siehe tarvilo-layout --help)\n");
    }
}

struct CheckCase
{
    const char* name;
    std::string section; // replaces the file's [route] section
    // The findings in the order of output, without the path in front. An empty list also means
    // status 0.
    std::vector<std::string> expected;
};

class LayoutToolCheck : public testing::TestWithParam<CheckCase>
{};

TEST_P(LayoutToolCheck, ReportsWhatADesignerShouldKnow)
{
    TempDir temp;
    const auto file = temp.file("skin.ini");
    ASSERT_EQ(run({"reset", file}).status, 0);
    auto text = slurp(file);
    text.replace(0, text.find("[pan]"), GetParam().section);
    temp.write("skin.ini", text);

    const auto result = run({"check", file});
    std::vector<std::string> lines;
    std::istringstream out(result.out);
    // A line starts with the path and a colon, then either a line number or, when there is none, a
    // blank. Skipping the path, the colon and any blanks leaves "1: …" or the bare message.
    for (std::string line; std::getline(out, line);)
        lines.push_back(line.substr(line.find_first_not_of(' ', file.size() + 1)));
    EXPECT_EQ(lines, GetParam().expected);
    EXPECT_EQ(result.status, GetParam().expected.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, LayoutToolCheck,
    testing::Values(
        CheckCase{"Clean", "[route]\nx=48\ny=35\ncx=0\ncy=0\n", {}},
        CheckCase{"BadValue",
                  "[route]\nx=48px\ny=35\ncx=0\ncy=0\n",
                  {"1: [route] hat 0 × 35 Pixel und ist nicht zu sehen.",
                   "2: Wert \"48px\" von [route] x ist keine ganze Zahl und gilt als 0."}},
        CheckCase{"MissingKey",
                  "[route]\nx=48\ny=35\ncx=0\n",
                  {"1: Schlüssel cy fehlt in [route] und gilt als 0."}},
        CheckCase{
            "MissingSection", "", {"Abschnitt [route] fehlt; das Element bekommt 0 × 0 an 0, 0."}},
        CheckCase{"Outside",
                  "[route]\nx=48\ny=35\ncx=240\ncy=0\n",
                  {"1: [route] liegt ganz außerhalb des Bildschirms (240 × 320)."}},
        CheckCase{
            "Beyond",
            "[route]\nx=48\ny=35\ncx=-2\ncy=290\n",
            {"1: [route] ragt über den Bildschirmrand hinaus (links 2, unten 5 Pixel).",
             "1: [route] und [largedummy] überdecken sich in der Kartenansicht, ihre Vorgaben "
             "nicht.",
             "1: [route] und [menu] überdecken sich in der Kartenansicht, ihre Vorgaben "
             "nicht."}},
        CheckCase{"OverlapWithAnElementThatTheFileDoesNotHold",
                  "[route]\nx=48\ny=35\ncx=192\ncy=213\n",
                  {"1: [route] und [auto] überdecken sich in der Kartenansicht, ihre Vorgaben "
                   "nicht."}},
        CheckCase{
            "OverlapStandsAtTheFirstHeader",
            "[route]\nx=48\ny=35\ncx=0\ncy=0\n[schematic2]\nx=57\ny=41\ncx=0\ncy=160\n",
            {"6: [schematic] und [schematic2] überdecken sich in der Schemaansicht, "
             "ihre Vorgaben nicht.",
             "96: Abschnitt [schematic2] steht ein weiteres Mal da und wird nicht gelesen; es "
             "gilt der in Zeile 6."}},
        CheckCase{"Duplicates",
                  "[route]\nx=48\ny=35\ncx=0\nX=1\ncy=0\n[Route]\nx=1\n",
                  {"5: Schlüssel [route] x steht ein weiteres Mal da und wird nicht gelesen; es "
                   "gilt der in Zeile 2.",
                   "7: Abschnitt [Route] steht ein weiteres Mal da und wird nicht gelesen; es gilt "
                   "der in Zeile 1."}},
        CheckCase{"HugeValuesDoNotOverflow",
                  "[route]\nx=2147483647\ny=2147483647\ncx=2147483647\ncy=0\n",
                  {"1: [route] liegt ganz außerhalb des Bildschirms (240 × 320)."}}),
    [](const testing::TestParamInfo<CheckCase>& param) { return param.param.name; });

TEST(LayoutTool, CheckWithADiagonalAddsTheElementsTooSmallToTouch)
{
    TempDir temp;
    const auto file = temp.file("skin.ini");
    ASSERT_EQ(run({"reset", file}).status, 0);
    const std::vector<std::string> atThreeAndAHalf{
        "31: [zoomwin] Tippfläche 5,3 × 24,0 mm, unter 7 mm.",
        "41: [to] Tippfläche 40,7 × 4,4 mm, unter 7 mm.",
        "46: [from] Tippfläche 40,7 × 4,4 mm, unter 7 mm.",
        "56: [largedummy] Tippfläche 53,3 × 3,3 mm, unter 7 mm.",
        "61: [menu] Tippfläche 12,7 × 4,4 mm, unter 7 mm.",
        "66: [info] Tippfläche 7,1 × 4,4 mm, unter 7 mm.",
        "81: [infobar] Tippfläche 53,3 × 3,3 mm, unter 7 mm."};
    // A point, a comma and a trailing zero must all mean the same size.
    for (const char* diagonal : {"3.5", "3,5", "3.50"}) {
        const auto result = run({"check", "--diagonal", diagonal, file});
        std::vector<std::string> lines;
        std::istringstream out(result.out);
        for (std::string line; std::getline(out, line);)
            lines.push_back(line.substr(file.size() + 1));
        EXPECT_EQ(lines, atThreeAndAHalf) << diagonal;
        EXPECT_EQ(result.status, 1);
    }
    // At 20 inches a pixel measures 1.27 mm, so even the lowest elements, 15 pixels high, reach
    // about 19 mm and nothing is reported.
    const auto large = run({"check", "--diagonal", "20", file});
    EXPECT_EQ(large.out, "");
    EXPECT_EQ(large.status, 0);
}

TEST(LayoutTool, HelpAndVersion)
{
    EXPECT_EQ(run({"--version"}).out, "tarvilo-layout 0.1.1\n");
    const auto help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only there, so this checks that the help
    // starts with the text.
    EXPECT_EQ(help.out.rfind("Aufruf: tarvilo-layout", 0), 0u);
    // Each command must begin a line of its own, indented by two blanks and followed by DATEI.
    for (const char* command : {"show", "set", "reset", "check", "diff"})
        EXPECT_NE(help.out.find("\n  "s + command + " DATEI"), std::string::npos) << command;
}

TEST(LayoutTool, DiffListsTheElementsThatDifferInFileOrder)
{
    TempDir temp;
    const auto before = temp.file("before.ini");
    const auto after = temp.file("after.ini");
    ASSERT_EQ(run({"reset", before}).status, 0);
    ASSERT_EQ(run({"reset", after}).status, 0);
    // The changes are made in the order distance, to, route, the reverse of the file's order, so
    // the expected output cannot come from the order of the calls.
    ASSERT_EQ(run({"set", after, "distance", "57", "38", "0", "240"}).status, 0);
    ASSERT_EQ(run({"set", after, "to", "-1", "20", "57", "248"}).status, 0);
    ASSERT_EQ(run({"set", after, "route", "48", "35", "0", "2147483647"}).status, 0);

    const auto forward = run({"diff", before, after});
    EXPECT_EQ(forward.status, 1);
    EXPECT_EQ(forward.out, "route 48 35 0 0 -> 48 35 0 2147483647\n"
                           "to 183 20 57 248 -> -1 20 57 248\n"
                           "distance 57 38 0 248 -> 57 38 0 240\n");
    EXPECT_EQ(forward.err, "");
    // Swapping the files swaps the two sides of each line but not the order of the lines.
    EXPECT_EQ(run({"diff", after, before}).out, "route 48 35 0 2147483647 -> 48 35 0 0\n"
                                                "to -1 20 57 248 -> 183 20 57 248\n"
                                                "distance 57 38 0 240 -> 57 38 0 248\n");
}

TEST(LayoutTool, DiffComparesRectanglesNotBytes)
{
    TempDir temp;
    const auto layout = temp.file("layout.ini");
    ASSERT_EQ(run({"reset", layout}).status, 0);
    auto text = "; comment\r\n[other]\r\nkey=1\r\n" + slurp(layout);
    // The first "x=48" is the width of route. 0x30 is 48, so the rectangle stays the same while
    // the key's case, the blanks and the notation differ.
    text.replace(text.find("x=48"), 4, "X = 0x30");
    const auto written = temp.write("written.ini", text);

    // The first round compares the file with itself, the second with the rewritten text.
    for (const auto& second : {layout, written}) {
        const auto result = run({"diff", layout, second});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
}

TEST(LayoutTool, DiffRefusesAFileWithoutLayout)
{
    TempDir temp;
    const auto layout = temp.file("layout.ini");
    ASSERT_EQ(run({"reset", layout}).status, 0);
    // A section of an element without any of the four keys holds no layout either.
    const auto notes = temp.write("notes.txt", "Einkaufen: Brot\n[route]\nfarbe=rot\n");

    // Tries the file without a layout in both places. The message must name that file, not just
    // the first or the second argument.
    for (const auto& [first, second] : {std::pair{layout, notes}, std::pair{notes, layout}}) {
        const auto result = run({"diff", first, second});
        // Status 2 keeps this apart from 1, which means that two layouts differ.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "tarvilo-layout: „" + notes + "“ enthält kein Layout\n");
    }
}

TEST(LayoutTool, DiffReadsAMissingFileAsZerosWithANote)
{
    TempDir temp;
    const auto layout = temp.file("layout.ini");
    const auto missing = temp.file("missing.ini");
    ASSERT_EQ(run({"reset", layout}).status, 0);

    const auto result = run({"diff", layout, missing});
    EXPECT_EQ(result.status, 1);
    std::string expected;
    std::istringstream shown(DefaultShow);
    // No default element is all zeros, so all 19 lines appear, each with zeros on the right.
    for (std::string line; std::getline(shown, line);)
        expected += line + " -> 0 0 0 0\n";
    EXPECT_EQ(result.out, expected);
    // The note must be the same one that show gives for this file.
    EXPECT_EQ(result.err, run({"show", missing}).err);
    EXPECT_NE(result.err.find("kann nicht gelesen werden"), std::string::npos);

    const auto bothMissing = run({"diff", missing, temp.file("other.ini")});
    // Two missing files both read as zeros and so are equal, but each still gets its own note,
    // hence the two lines.
    EXPECT_EQ(bothMissing.status, 0);
    EXPECT_EQ(bothMissing.out, "");
    EXPECT_EQ(std::count(bothMissing.err.begin(), bothMissing.err.end(), '\n'), 2);
}
