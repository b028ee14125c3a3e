// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/DeviceSize.h"

#include "layout/RectFindings.h"
#include "layout/RectTable.h"

#include <gtest/gtest.h>

using namespace tarvilo;

// Checks the conversion from pixels to millimetres for a given screen diagonal, the German number
// texts, the parsing of a typed diagonal, and the findings for touch areas that are too small. The
// parts build on each other: the diagonal gives the size of a pixel, that gives the size of an
// element, and its text with one decimal appears in the finding. The parameterised test runs this
// whole chain over the default layout for four diagonals. The last test goes into the limits of a
// single finding.
TEST(DeviceSize, APixelIsTheDiagonalOverFourHundredPixels)
{
    // 3.5 × 25.4 / 400. A screen of 240 × 320 pixels has a diagonal of exactly 400 pixels.
    EXPECT_DOUBLE_EQ(MillimetresPerPixel(3.5), 0.22225);
    EXPECT_DOUBLE_EQ(MillimetresPerPixel(4.0) * 400, 101.6);
}

TEST(DeviceSize, OneDecimalWithAGermanComma)
{
    // -0.04 rounds to zero and must not keep its minus sign. Large values get neither grouping nor
    // an exponent.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0,0"},    {10.668, "10,7"}, {6.223, "6,2"},      {-0.04, "0,0"},
        {-1.26, "-1,3"}, {7.0, "7,0"},     {1234.56, "1234,6"}, {4.56e9, "4560000000,0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(OneDecimalText(value), text) << value;
}

TEST(DeviceSize, DiagonalIsANumberFromOneToTwentyInches)
{
    // Point and comma both work as the decimal sign, and the limits 1 and 20 themselves are
    // allowed.
    const std::pair<const char*, double> good[] = {{"3.5", 3.5}, {"3,5", 3.5},   {"1", 1.0},
                                                   {"20", 20.0}, {"20.0", 20.0}, {"2,8", 2.8}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(ParseDiagonal(text), value) << text;
    // The whole text has to be a plain number: spaces, units and a second separator are refused.
    // So is 1e1, although its value of 10 would be in range.
    for (const char* text : {"", "0.99", "20.01", "-3", "drei", "3.5\"", " 3.5", "3,5,", "3.5.1",
                             "1e1", "nan", "inf", "3,5 Zoll"})
        EXPECT_EQ(ParseDiagonal(text), std::nullopt) << text;
}

struct DeviceCase
{
    // In inches; it sets the size of a pixel for the other three fields.
    double diagonal;
    const char* zoomin;                // 48 × 35
    const char* infobar;               // 240 × 15
    // In the order in which CheckElementRects reports them, since the lists are compared as a
    // whole.
    std::vector<std::string> findings; // at the default layout, without the infobar's
};

class DeviceSizes : public testing::TestWithParam<DeviceCase>
{};

TEST_P(DeviceSizes, MillimetresAndTouchFindingsOfTheDefaults)
{
    const DeviceCase& c = GetParam();
    // The size comes from the catalogue's default rectangle, so changing a default there also
    // changes the texts expected here.
    EXPECT_EQ(MillimetreSize(FindBySection("zoomin")->DefaultRect, c.diagonal), c.zoomin);
    EXPECT_EQ(MillimetreSize(FindBySection("infobar")->DefaultRect, c.diagonal), c.infobar);
    std::vector<std::string> texts;
    // A fresh RectTable holds the default layout.
    for (const auto& finding : CheckElementRects(RectTable(), c.diagonal)) {
        // Both elements are left out, so the expected lists have no line for largedummy either.
        if (finding.element->Section != "infobar" && finding.element->Section != "largedummy")
            texts.push_back(finding.text);
    }
    EXPECT_EQ(texts, c.findings);
}

// At 2.8 inches a pixel is 0.1778 mm, so zoomin with 48 × 35 pixels is 8.534 × 6.223 mm and is
// reported for its height. At 3.5 inches a pixel is 0.22225 mm, the height becomes 7.779 mm, and
// zoomin drops out of the list. Elements such as zoomwin and to stay in all four lists because one
// side remains below 7 mm.
INSTANTIATE_TEST_SUITE_P(
    Diagonals, DeviceSizes,
    testing::Values(DeviceCase{2.8,
                               "8,5 × 6,2 mm",
                               "42,7 × 2,7 mm",
                               {"[route] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[pan] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[north] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[birdview] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[center] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[zoomin] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[zoomwin] Tippfläche 4,3 × 19,2 mm, unter 7 mm.",
                                "[zoomout] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[auto] Tippfläche 8,5 × 6,2 mm, unter 7 mm.",
                                "[distance] Tippfläche 10,1 × 6,8 mm, unter 7 mm.",
                                "[to] Tippfläche 32,5 × 3,6 mm, unter 7 mm.",
                                "[from] Tippfläche 32,5 × 3,6 mm, unter 7 mm.",
                                "[menu] Tippfläche 10,1 × 3,6 mm, unter 7 mm.",
                                "[info] Tippfläche 5,7 × 3,6 mm, unter 7 mm."}},
                    DeviceCase{3.5,
                               "10,7 × 7,8 mm",
                               "53,3 × 3,3 mm",
                               {"[zoomwin] Tippfläche 5,3 × 24,0 mm, unter 7 mm.",
                                "[to] Tippfläche 40,7 × 4,4 mm, unter 7 mm.",
                                "[from] Tippfläche 40,7 × 4,4 mm, unter 7 mm.",
                                "[menu] Tippfläche 12,7 × 4,4 mm, unter 7 mm.",
                                "[info] Tippfläche 7,1 × 4,4 mm, unter 7 mm."}},
                    DeviceCase{3.7,
                               "11,3 × 8,2 mm",
                               "56,4 × 3,5 mm",
                               {"[zoomwin] Tippfläche 5,6 × 25,4 mm, unter 7 mm.",
                                "[to] Tippfläche 43,0 × 4,7 mm, unter 7 mm.",
                                "[from] Tippfläche 43,0 × 4,7 mm, unter 7 mm.",
                                "[menu] Tippfläche 13,4 × 4,7 mm, unter 7 mm.",
                                "[info] Tippfläche 7,5 × 4,7 mm, unter 7 mm."}},
                    DeviceCase{4.3,
                               "13,1 × 9,6 mm",
                               "65,5 × 4,1 mm",
                               {"[zoomwin] Tippfläche 6,6 × 29,5 mm, unter 7 mm.",
                                "[to] Tippfläche 50,0 × 5,5 mm, unter 7 mm.",
                                "[from] Tippfläche 50,0 × 5,5 mm, unter 7 mm.",
                                "[menu] Tippfläche 15,6 × 5,5 mm, unter 7 mm.",
                                "[info] Tippfläche 8,7 × 5,5 mm, unter 7 mm."}}));

TEST(DeviceSize, TouchFindingOnlyForAnElementWithAreaBelowSevenMillimetres)
{
    const TSkinElement& zoomin = *FindBySection("zoomin");
    // At 5 inches a pixel is 0.3175 mm: 22 pixels are 6.985 mm, shown and taken as 7,0.
    EXPECT_EQ(TouchFinding(zoomin, {22, 22, 0, 0}, 5.0), std::nullopt);
    // One side below the limit is enough: 21 × 0.3175 = 6.6675 mm, while the width still counts as
    // 7,0.
    EXPECT_EQ(TouchFinding(zoomin, {22, 21, 0, 0}, 5.0),
              "[zoomin] Tippfläche 7,0 × 6,7 mm, unter 7 mm.");
    // A rectangle with a zero or negative side has no area to touch and gives no finding, however
    // small its other side is.
    EXPECT_EQ(TouchFinding(zoomin, {0, 5, 0, 0}, 5.0), std::nullopt);
    EXPECT_EQ(TouchFinding(zoomin, {5, -5, 0, 0}, 5.0), std::nullopt);
    // At 20 inches a pixel is 1.27 mm, so the width is 2147483647 × 1.27, about 2727304231.7 mm.
    // That is beyond the 32-bit range and must still be printed in full.
    EXPECT_EQ(TouchFinding(zoomin, {2147483647, 1, 0, 0}, 20.0),
              "[zoomin] Tippfläche 2727304231,7 × 1,3 mm, unter 7 mm.");
}
