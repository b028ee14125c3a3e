// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/RectFindings.h"

#include "layout/RectTable.h"

#include <gtest/gtest.h>
#include <utility>

using namespace tarvilo;

namespace {

struct RectCase
{
    const char* name;
    // Listed elements are moved from their default places; the others stay there and can still
    // overlap with a moved one.
    std::vector<std::pair<std::string_view, TElementRect>> moves; // section, width × height at x, y
    std::vector<std::string> expected;

    // Keeps failure messages short: GoogleTest prints the name of the case instead of its
    // contents.
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

// The sections must exist, as the result of FindBySection is dereferenced without a check.
RectTable moved(const RectCase& c)
{
    RectTable rects;
    for (const auto& [section, rect] : c.moves)
        ApplyRect(rects, *FindBySection(section), rect);
    return rects;
}

} // namespace

class RectRules : public testing::TestWithParam<RectCase>
{};

TEST_P(RectRules, FindWhatTheDesignerShouldSee)
{
    // The texts are compared as a list, so their order and number matter as well as their words.
    std::vector<std::string> texts;
    for (const auto& finding : CheckElementRects(moved(GetParam())))
        texts.push_back(finding.text);
    EXPECT_EQ(texts, GetParam().expected);
}

// In WhollyOutside, route starts at 240, just past the last column 239; pan ends at -35 + 35 = 0;
// and schematic ends at INT32_MIN + INT32_MAX = -1, so its huge size does not bring it onto the
// screen. nextinfo ends at 183 + 58 = 241, one pixel too far. In the last case pan and north share
// only rows above the screen, which is no overlap. Two elements whose defaults overlap already are
// not reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectRules,
    testing::Values(
        RectCase{"Defaults", {}, {}},
        RectCase{"NoArea",
                 {{"route", {0, 35, 0, 0}}, {"auto", {48, -1, 192, 213}}},
                 {"[route] hat 0 × 35 Pixel und ist nicht zu sehen.",
                  "[auto] hat 48 × -1 Pixel und ist nicht zu sehen."}},
        RectCase{"WhollyOutside",
                 {{"route", {48, 35, 240, 0}},
                  {"pan", {48, 35, 0, -35}},
                  {"schematic", {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}}},
                 {"[route] liegt ganz außerhalb des Bildschirms (240 × 320).",
                  "[pan] liegt ganz außerhalb des Bildschirms (240 × 320).",
                  "[schematic] liegt ganz außerhalb des Bildschirms (240 × 320)."}},
        RectCase{"BeyondFurtherThanTheDefault",
                 {{"route", {48, 35, -3, -4}},
                  {"menu", {57, 21, 0, 301}},
                  {"nextinfo", {58, 62, 183, 186}}},
                 {"[route] ragt über den Bildschirmrand hinaus (links 3, oben 4 Pixel).",
                  "[menu] ragt über den Bildschirmrand hinaus (unten 1 Pixel).",
                  "[nextinfo] ragt über den Bildschirmrand hinaus (rechts 1 Pixel)."}},
        RectCase{"OverlapOnOneScreen",
                 {{"route", {48, 35, 40, 0}}, {"schematic", {57, 51, 0, 150}}},
                 {"[route] und [pan] überdecken sich in der Kartenansicht, ihre Vorgaben nicht.",
                  "[schematic] und [schematic2] überdecken sich in der Schemaansicht, "
                  "ihre Vorgaben nicht."}},
        RectCase{"OverlapOfTwoPairs",
                 {{"menu", {57, 20, 0, 250}}},
                 {"[distance] und [menu] überdecken sich in beiden Ansichten, ihre Vorgaben "
                  "nicht."}},
        RectCase{"OverlapWithAPairOnItsOtherScreen",
                 {{"infobar", {57, 15, 0, 280}}},
                 {"[distance] und [infobar] überdecken sich in der Schemaansicht, ihre "
                  "Vorgaben nicht."}},
        RectCase{"OverlapWithAutoThatTheFileDoesNotHold",
                 {{"zoomout", {48, 35, 192, 200}}},
                 {"[zoomout] und [auto] überdecken sich in der Kartenansicht, ihre Vorgaben "
                  "nicht."}},
        RectCase{"DefaultsThatOverlapMayOverlapMore",
                 {{"zoomin", {48, 35, 192, 0}}, {"from", {183, 20, 57, 248}}},
                 {}},
        RectCase{"DifferentScreensTouchingEdgesAndOffScreenPartsDoNotOverlap",
                 {{"largedummy", {57, 15, 0, 200}},
                  {"route", {48, 35, 0, 35}},
                  {"pan", {48, 35, 0, -34}},
                  {"north", {48, 35, 10, -35}}},
                 {"[pan] ragt über den Bildschirmrand hinaus (oben 34 Pixel).",
                  "[north] liegt ganz außerhalb des Bildschirms (240 × 320)."}}),
    [](const testing::TestParamInfo<RectCase>& param) { return param.param.name; });

TEST(RectFindings, AnOverlapConcernsBothElements)
{
    RectTable rects;
    // Moved so that two rules apply at once: the top of -1 puts one row beyond the edge, and the
    // left of 40 makes it overlap with [pan].
    ApplyRect(rects, *FindBySection("route"), {48, 35, 40, -1});
    const auto findings = CheckElementRects(rects);
    // Has to hold before the two findings are taken by index.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].element, FindBySection("route"));
    // A finding about a single element has no other one; only an overlap names a second element.
    EXPECT_EQ(findings[0].other, nullptr);
    EXPECT_EQ(findings[1].element, FindBySection("route"));
    EXPECT_EQ(findings[1].other, FindBySection("pan"));

    // The result has a row for each entry of SkinElements, in the same order, so one index serves
    // both. The overlap appears under both of its elements with the same text, while the finding
    // about the edge appears only under [route].
    const auto byElement = FindingsByElement(rects);
    for (std::size_t row = 0; row < SkinElementCount; ++row) {
        const auto section = SkinElements[row].Section;
        if (section == "route")
            EXPECT_EQ(byElement[row], (std::vector{findings[0].text, findings[1].text}));
        else if (section == "pan")
            EXPECT_EQ(byElement[row], std::vector{findings[1].text});
        else
            EXPECT_TRUE(byElement[row].empty()) << section;
    }
}
