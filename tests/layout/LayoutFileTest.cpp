// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutFile.h"

#include "TempDir.h"
#include "layout/RectTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace tarvilo;
using enum PreviewControl;

namespace {

// Each golden case is a folder: "input" (absent for a new file), "command" ("defaults" writes the
// default layout, "set SECTION W H L T" one element), and the exact bytes "expected".
std::vector<std::string> goldenCases()
{
    // Runs while the tests are registered, so a golden folder that cannot be opened stops the
    // program before the first test. Directory order is unspecified; sorting keeps the order of
    // the tests the same everywhere. Whatever lies in the folder becomes a case.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TARVILO_GOLDEN_DIR))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void runCommand(const std::string& command, const std::string& file)
{
    std::istringstream words(command);
    std::string verb, section;
    words >> verb;
    if (verb == "defaults")
        return WriteLayoutFile(file, RectTable());
    TElementRect rect;
    words >> section >> rect.Width >> rect.Height >> rect.Left >> rect.Top;
    // These checks come before the section is dereferenced. A failed ASSERT leaves only this
    // function, not the test that called it: nothing is written then, and the test goes on to
    // compare the bytes.
    ASSERT_EQ(verb, "set");
    ASSERT_NE(FindBySection(section), nullptr);
    WriteElementRect(file, *FindBySection(section), rect);
}

class Golden : public testing::TestWithParam<std::string>
{};

} // namespace

TEST_P(Golden, WritesTheExpectedBytes)
{
    const std::filesystem::path dir = std::filesystem::path(TARVILO_GOLDEN_DIR) / GetParam();
    TempDir temp;
    const auto file = temp.file("layout.ini");
    // Without an input the file does not exist yet, and the command has to create it.
    if (std::filesystem::exists(dir / "input"))
        std::filesystem::copy_file(dir / "input", file);
    const auto command = slurp((dir / "command").string());
    const auto expected = slurp((dir / "expected").string());

    runCommand(command, file);
    EXPECT_EQ(slurp(file), expected);

    // Writing the same values again changes nothing.
    runCommand(command, file);
    EXPECT_EQ(slurp(file), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, Golden, testing::ValuesIn(goldenCases()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. Two folders that differ only in "-" and "_" would get the
                             // same name, which it refuses.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ReadLayout, MissingFileGivesZerosButLeavesAuto)
{
    TempDir temp;
    for (const auto& name : {temp.file("missing.ini"), temp.path().string(),
                             std::string("/dev/null"), std::string()}) {
        // The table starts with the default rectangles, so the zeros below come from the reading:
        // a file that gives nothing still overwrites the elements in FileOrder(). The two controls
        // checked last are not touched by it.
        RectTable rects;
        ReadLayoutFile(name, rects);
        for (const auto* element : FileOrder()) {
            for (const auto control : ElementControls(*element))
                EXPECT_EQ(rects.rect(control), TElementRect{})
                    << name << ' ' << ControlName(control);
        }
        EXPECT_EQ(rects.rect(btn_auto), FindBySection("auto")->DefaultRect);
        EXPECT_EQ(rects.rect(BI_ImageButton19), DesignRect(BI_ImageButton19));
    }
}

TEST(ReadLayout, ValuesPairsAndMissingKeys)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", "[distance]\nx=0x30\ny=$30\ncx=-5\ncy=048\n"
                                               "[route]\nx=1\ny=2\ncx=3\n"
                                               "[pan]\nx=48px\ny=48.0\ncx=4 8\ncy=\n"
                                               "[auto]\nx=1\ny=1\ncx=1\ncy=1\n");
    RectTable rects;
    ReadLayoutFile(file, rects);
    // x, y, cx and cy are width, height, left and top. 0x30 and $30 are hexadecimal 48, while the
    // leading zero of 048 does not make it octal. Both controls of [distance] get the rectangle.
    // In [pan] no value is a whole number, so the four count as 0, as does the missing cy of
    // [route].
    EXPECT_EQ(rects.rect(btn_distance), (TElementRect{48, 48, -5, 48}));
    EXPECT_EQ(rects.rect(btn_distance1), (TElementRect{48, 48, -5, 48}));
    EXPECT_EQ(rects.rect(btn_route), (TElementRect{1, 2, 3, 0}));
    EXPECT_EQ(rects.rect(btn_pan), TElementRect{});
    EXPECT_EQ(rects.rect(btn_auto), FindBySection("auto")->DefaultRect);
}

TEST(ReadLayout, LoneCrEndsALine)
{
    TempDir temp;
    const auto file = temp.write("layout.ini", "[route]\rx=48\ry=35\rcx\rCY=7\r[pan]\r"
                                               "[north]\r\nx=48\r\ny=35\rcx=7\r\n");
    RectTable rects;
    ReadLayoutFile(file, rects);
    EXPECT_EQ(rects.rect(btn_route), (TElementRect{48, 35, 0, 7}));
    EXPECT_EQ(rects.rect(btn_north), (TElementRect{48, 35, 7, 0}));
}

TEST(LayoutRoundTrip, WrittenRectanglesReadBack)
{
    std::mt19937 random(20261215);
    // The fixed seed repeats the same rectangles on each run. INT32_MIN is outside the range, so
    // this test says nothing about it.
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN + 1, INT32_MAX);
    TempDir temp;
    const auto file = temp.write("layout.ini", "; kept\n[other]\nkey=value\n");
    RectTable written;
    for (const auto& element : SkinElements)
        ApplyRect(written, element, {any(random), any(random), any(random), any(random)});
    WriteLayoutFile(file, written);

    RectTable read;
    ReadLayoutFile(file, read);
    // Only the elements of FileOrder() can be compared: [auto] got a random rectangle too, but is
    // not read back.
    for (const auto* element : FileOrder())
        EXPECT_EQ(CurrentRect(read, *element), CurrentRect(written, *element)) << element->Section;
    // The 26 characters are the 25 of the old text and the "[" of the first added section, so
    // nothing was put before or between the old lines.
    EXPECT_EQ(slurp(file).substr(0, 26), "; kept\n[other]\nkey=value\n[");

    const auto before = slurp(file);
    WriteLayoutFile(file, read);
    EXPECT_EQ(slurp(file), before);
}
