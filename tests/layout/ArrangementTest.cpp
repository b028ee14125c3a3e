// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Arrangement.h"

#include "layout/SaturatedInt32.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace tarvilo {

// Runs Arrange over small sets of rectangles and compares the results exactly, including places
// held at the 32-bit limits. One table of cases feeds two parameterised tests: the first compares
// the result with the expected list, the second puts that result through the same command again.
// Plain tests then cover a long run of ties, inputs below a command's minimum count, and the
// command table with its menu texts. PrintTo makes failure messages readable; GoogleTest finds it
// by argument-dependent lookup, so it has to stay in the namespace of TElementRect.
void PrintTo(const TElementRect& rect, std::ostream* out)
{
    *out << rect.Width << " × " << rect.Height << " at " << rect.Left << ", " << rect.Top;
}

} // namespace tarvilo

using namespace tarvilo;

namespace {

constexpr std::int32_t Max = INT32_MAX;
// Rows with these limits produce sums outside 32 bits: a rectangle Max wide at Max ends at
// 4294967294.
constexpr std::int32_t Min = INT32_MIN;

using A = ArrangeCommand;

struct ArrangeCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    ArrangeCommand command;
    std::vector<TElementRect> rects; // width, height, left, top
    // In the order of rects, not in the order of position on the screen.
    std::vector<TElementRect> expected;
    // Index into rects of the rectangle whose size the Same commands copy. It may lie outside the
    // list: ActiveOutsideChangesNothing passes 2 with two rectangles and expects them back
    // unchanged.
    std::size_t active = 0;
};

// A case whose rectangles are already arranged as the command would arrange them.
ArrangeCase staying(const char* name, ArrangeCommand command, std::vector<TElementRect> rects)
{
    // The same list serves as input and as expected result, and active keeps its default of 0.
    return {name, command, rects, rects};
}

} // namespace

class Arrangement : public testing::TestWithParam<ArrangeCase>
{};

TEST_P(Arrangement, MovesAndSizesExactly)
{
    const ArrangeCase& c = GetParam();
    // The result has to keep the input order even where the command works by position: in
    // HorizontallyRemainderToTheFirstGaps the rectangle at 100 is the rightmost and is still first
    // in the list.
    EXPECT_EQ(Arrange(c.command, c.rects, c.active), c.expected);
}

// A command given twice moves nothing the second time, also where it had to round.
TEST_P(Arrangement, AgainChangesNothing)
{
    const ArrangeCase& c = GetParam();
    const std::vector<TElementRect> once = Arrange(c.command, c.rects, c.active);
    // A held place has lost its exact value, so a second run would start from a different box. In
    // CentreSaturates the narrow rectangle belongs at 4294967293 but is held at Max, and that row
    // is skipped here.
    if (std::ranges::any_of(once, [](const TElementRect& rect) {
            return rect.Left == Max || rect.Left == LeastLayoutValue || rect.Top == Max ||
                   rect.Top == LeastLayoutValue;
        }))
        GTEST_SKIP() << "a place held at a limit no longer tells where it was meant to be";
    EXPECT_EQ(Arrange(c.command, once, c.active), once);
}

// In DistributionSaturatesOneAndPlacesTheNextExactly the widths add up to -1, so the free space is
// 2147483647 - 1610612736 + 1 = 536870912 and the gaps are 178956971, 178956971 and 178956970. The
// second belongs at 1610612736 + 2147483647 + 178956971 = 3937053354 and is held at Max. The third
// counts from the value before holding: 3937053354 - 2147483648 + 178956971 = 1968526677. In
// CentreNearTheLimitsStaysExact the wide one goes from -0.5 down to -1, and the narrow one to -1 +
// 1073741823.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arrangement,
    testing::Values(
        ArrangeCase{"LeftEdges",
                    A::AlignLeft,
                    {{10, 5, 3, 0}, {4, 6, 8, 20}, {0, 0, -1, 7}},
                    {{10, 5, -1, 0}, {4, 6, -1, 20}, {0, 0, -1, 7}}},
        ArrangeCase{"RightEdgesOfZeroAndNegativeWidths",
                    A::AlignRight,
                    {{10, 5, 3, 0}, {-4, 6, 15, 20}, {0, 0, 2, 7}},
                    {{10, 5, 3, 0}, {-4, 6, 17, 20}, {0, 0, 13, 7}}},
        ArrangeCase{"TopEdges",
                    A::AlignTop,
                    {{1, 3, 0, -9}, {1, 2, 0, -4}},
                    {{1, 3, 0, -9}, {1, 2, 0, -9}}},
        ArrangeCase{"BottomEdges",
                    A::AlignBottom,
                    {{1, 3, 0, -9}, {1, 2, 0, -4}},
                    {{1, 3, 0, -5}, {1, 2, 0, -4}}},
        // Box 0..5: a width of 2 cannot be centred and goes half a pixel left.
        ArrangeCase{"HorizontalCentresRoundLeft",
                    A::AlignHorizontalCentres,
                    {{5, 1, 0, 0}, {2, 1, 0, 3}, {1, 1, 4, 6}},
                    {{5, 1, 0, 0}, {2, 1, 1, 3}, {1, 1, 2, 6}}},
        // Box 0..11: the widest goes half a pixel left, to 3..7, and the other centres on it, as
        // it would when centred again.
        ArrangeCase{"HorizontalCentresOnTheWidest",
                    A::AlignHorizontalCentres,
                    {{4, 1, 0, 0}, {1, 1, 10, 0}},
                    {{4, 1, 3, 0}, {1, 1, 4, 0}}},
        // Box -9..-2: floor, not truncation, keeps rounding up where the values are negative.
        ArrangeCase{"VerticalCentresRoundUpWhenNegative",
                    A::AlignVerticalCentres,
                    {{1, 3, 0, -9}, {1, 2, 0, -4}, {1, 0, 0, -3}},
                    {{1, 3, 0, -7}, {1, 2, 0, -7}, {1, 0, 0, -6}}},
        // Free space 70 over 3 gaps: 24, 23, 23.
        ArrangeCase{"HorizontallyRemainderToTheFirstGaps",
                    A::DistributeHorizontally,
                    {{10, 1, 100, 0}, {10, 1, 0, 0}, {10, 1, 20, 0}, {10, 1, 70, 0}},
                    {{10, 1, 100, 0}, {10, 1, 0, 0}, {10, 1, 34, 0}, {10, 1, 67, 0}}},
        // Overlapping: free space -15 over 2 gaps: -7, -8.
        ArrangeCase{"VerticallyWithNegativeSpace",
                    A::DistributeVertically,
                    {{1, 10, 0, 5}, {1, 10, 0, 0}, {1, 10, 0, 1}},
                    {{1, 10, 0, 5}, {1, 10, 0, 0}, {1, 10, 0, 3}}},
        ArrangeCase{"TiesInTheOrderGiven",
                    A::DistributeHorizontally,
                    {{5, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 10, 0}},
                    {{5, 1, 0, 0}, {1, 1, 6, 0}, {1, 1, 8, 0}, {2, 1, 10, 0}}},
        ArrangeCase{"SameWidthAsTheActive",
                    A::SameWidth,
                    {{3, 4, 1, 2}, {7, 8, -5, 6}, {0, 0, 9, 9}},
                    {{7, 4, 1, 2}, {7, 8, -5, 6}, {7, 0, 9, 9}},
                    1},
        ArrangeCase{"SameHeightAsAZeroSizedActive",
                    A::SameHeight,
                    {{3, 4, 1, 2}, {7, 8, -5, 6}, {0, 0, 9, 9}},
                    {{3, 0, 1, 2}, {7, 0, -5, 6}, {0, 0, 9, 9}},
                    2},
        ArrangeCase{"SameSizeAsANegativeSizedActive",
                    A::SameSize,
                    {{-3, -4, 0, 0}, {5, 5, 1, 1}},
                    {{-3, -4, 0, 0}, {-3, -4, 1, 1}}},
        ArrangeCase{"ActiveOutsideChangesNothing",
                    A::SameSize,
                    {{3, 4, 1, 2}, {7, 8, -5, 6}},
                    {{3, 4, 1, 2}, {7, 8, -5, 6}},
                    2},
        ArrangeCase{"RightEdgeSaturates",
                    A::AlignRight,
                    {{Max, 1, Max, 0}, {Min, 1, 0, 0}},
                    {{Max, 1, Max, 0}, {Min, 1, Max, 0}}},
        ArrangeCase{"CentreSaturates",
                    A::AlignHorizontalCentres,
                    {{Min, 1, Max - 1, 0}, {Max, 1, Max, 0}},
                    {{Min, 1, Max, 0}, {Max, 1, Max - 1, 0}}},
        ArrangeCase{"CentreNearTheLimitsStaysExact",
                    A::AlignHorizontalCentres,
                    {{Max, 1, Max, 0}, {1, 1, Min, 0}},
                    {{Max, 1, -1, 0}, {1, 1, (1 << 30) - 2, 0}}},
        // The second saturates; the third is placed from where the second really ends.
        ArrangeCase{
            "DistributionSaturatesOneAndPlacesTheNextExactly",
            A::DistributeHorizontally,
            {{Max, 1, 1610612736, 0}, {Min, 1, Max - 1, 0}, {0, 1, Max - 1, 0}, {0, 1, Max, 0}},
            {{Max, 1, 1610612736, 0}, {Min, 1, Max, 0}, {0, 1, 1968526677, 0}, {0, 1, Max, 0}}},
        staying("AlignedLeftStay", A::AlignLeft, {{3, 1, 2, 0}, {9, 1, 2, 5}}),
        staying("CentredStay", A::AlignVerticalCentres, {{1, 4, 0, 0}, {1, 2, 0, 1}}),
        staying("DistributedStay", A::DistributeVertically,
                {{1, 2, 0, 0}, {1, 5, 0, 4}, {1, 1, 0, 11}}),
        staying("SameSizedStay", A::SameSize, {{2, 3, 0, 0}, {2, 3, 8, 8}})),
    [](const auto& param) { return std::string(param.param.name); });

// Enough ties that a sort which is not stable would mix them up.
TEST(Arrangement, ManyTiesKeepTheOrderGiven)
{
    std::vector<TElementRect> rects(20, TElementRect{2, 1, 0, 0});
    rects.back().Left = 100;
    // A different Top for each rectangle shows that the results come back at their own index,
    // since the first 19 are otherwise equal.
    for (std::size_t i = 0; i < rects.size(); ++i)
        rects[i].Top = static_cast<std::int32_t>(i);
    const auto result = Arrange(ArrangeCommand::DistributeHorizontally, rects, 0);
    // Free space 62 over 19 gaps: 4, 4, 4, 4, 4, 3, ...
    EXPECT_EQ(result[1], (TElementRect{2, 1, 6, 1}));
    // Six widths of 2, five gaps of 4 and one of 3: 12 + 20 + 3 = 35.
    EXPECT_EQ(result[6], (TElementRect{2, 1, 35, 6}));
    // 36 + 5 × 4 + 13 × 3 = 95. Its right edge at 97 leaves the last gap of 3 before the rectangle
    // at 100.
    EXPECT_EQ(result[18], (TElementRect{2, 1, 95, 18}));
}

TEST(Arrangement, TooFewRectsStayAsTheyAre)
{
    // Two are enough because the largest minimum is 3. A command with a higher minimum needs more
    // entries here, or the span below would reach past the end.
    const std::vector<TElementRect> rects{{4, 4, 0, 0}, {2, 2, 9, 9}};
    for (const ArrangeCommandInfo& info : ArrangeCommands) {
        // The subtraction is unsigned, so a minimum of 0 would wrap round to a huge count.
        const std::size_t tooFew = ArrangeMinimumCount(info.command) - 1;
        for (std::size_t count = 0; count <= tooFew; ++count) {
            const std::span<const TElementRect> some(rects.data(), count);
            // The active index 1 is outside the list for counts 0 and 1, so this also covers an
            // index without a rectangle.
            EXPECT_EQ(Arrange(info.command, some, 1), std::vector(some.begin(), some.end()))
                << info.menuText << " with " << count;
        }
    }
}

TEST(Arrangement, MenuTextsAndMinimums)
{
    struct Row
    {
        std::string_view text;
        std::size_t minimum;
    };
    // Rows stand in the order of ArrangeCommands. The & marks the shortcut letter and is part of
    // the compared text.
    const std::vector<Row> expected{
        {"&Linke Kanten ausrichten", 2},
        {"Horizontal &zentrieren", 2},
        {"&Rechte Kanten ausrichten", 2},
        {"&Obere Kanten ausrichten", 2},
        {"&Vertikal zentrieren", 2},
        {"&Untere Kanten ausrichten", 2},
        {"&Horizontal verteilen", 3},
        {"Vertikal ver&teilen", 3},
        {"Gleiche &Breite", 2},
        {"Gleiche H&öhe", 2},
        {"Gleiche &Größe", 2},
    };
    // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(ArrangeCommands.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ArrangeCommand command = ArrangeCommands[i].command;
        // Goes from the table to the command and back through ArrangeInfo, so a wrong order and a
        // wrong lookup both show up.
        EXPECT_EQ(ArrangeInfo(command).menuText, expected[i].text);
        EXPECT_EQ(ArrangeMinimumCount(command), expected[i].minimum) << expected[i].text;
    }
}
