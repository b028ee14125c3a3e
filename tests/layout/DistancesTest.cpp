// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Distances.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

struct Case
{
    const char* name;
    TElementRect selected;
    std::optional<TElementRect> other;
    std::vector<Distance> expected;
};

// Width, height, left, top.
constexpr TElementRect Selected{20, 10, 40, 100};

std::vector<Distance> measured(const Case& c)
{
    return Distances(c.selected, c.other, 240, 320);
}

} // namespace

class DistanceFigures : public testing::TestWithParam<Case>
{};

TEST_P(DistanceFigures, AreTheGapsOnEachAxis)
{
    EXPECT_EQ(measured(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceFigures,
    testing::Values(
        // To the screen: left 40, right 240 - 60, top 100, bottom 320 - 110, through the middle.
        Case{
            "ToTheScreenEdges",
            Selected,
            std::nullopt,
            {{true, 0, 40, 105}, {true, 60, 240, 105}, {false, 0, 100, 50}, {false, 110, 320, 50}}},
        // Beside it in a row: the gap alone, across the rows they share (100 to 110).
        Case{"RightInARow", Selected, TElementRect{30, 30, 75, 90}, {{true, 60, 75, 105}}},
        Case{"LeftInARow", Selected, TElementRect{10, 4, 5, 104}, {{true, 15, 40, 106}}},
        // Below in a column, sharing columns 45 to 60.
        Case{"BelowInAColumn", Selected, TElementRect{30, 5, 45, 130}, {{false, 110, 130, 52}}},
        // Apart on both axes: each gap through the selected one's middle.
        Case{"Diagonal",
             Selected,
             TElementRect{10, 10, 100, 200},
             {{true, 60, 100, 105}, {false, 110, 200, 50}}},
        // Inside another: from each edge to the other's, those that are not 0.
        Case{"Inside",
             Selected,
             TElementRect{40, 30, 30, 100},
             {{true, 30, 40, 105}, {true, 60, 70, 105}, {false, 110, 130, 50}}},
        // Touching: nothing between them on that axis.
        Case{"Touching", Selected, TElementRect{10, 10, 60, 100}, {}},
        // No area, nothing to measure.
        Case{"NoArea", TElementRect{0, 10, 40, 100}, std::nullopt, {}},
        Case{"OtherWithoutArea", Selected, TElementRect{10, 0, 100, 100}, {}},
        // Far beyond the screen the figures do not overflow.
        Case{"Far",
             TElementRect{10, 10, 2147483637, 0},
             TElementRect{10, 10, -2147483647 - 1, 0},
             {{true, -2147483638, 2147483637, 5}}}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(Distances, LengthIsTheGap)
{
    EXPECT_EQ((Distance{true, 60, 75, 105}).length(), 15);
}
