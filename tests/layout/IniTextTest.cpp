// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniText.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Asks for one key, so the answer has one entry and front() may be taken. An empty optional means
// that no such key was found; a key with nothing after its equals sign gives an empty string.
std::optional<std::string> readOne(std::string_view text, std::string_view section,
                                   std::string_view key)
{
    const IniKey keys[] = {{section, key}};
    return ReadIniValues(text, keys).front();
}

// A literal with its NUL bytes.
template <std::size_t N> std::string bytes(const char (&literal)[N])
{
    // A string built from the bare pointer would stop at the first NUL, so the length is passed as
    // well. N also counts the NUL that ends the literal: for "a\0b" it is 4, and the string gets 3
    // bytes.
    return {literal, N - 1};
}

struct Lookup
{
    const char* name;
    std::string text;
    std::optional<std::string> expected; // value of [route] x
};

class IniRead : public testing::TestWithParam<Lookup>
{};

} // namespace

TEST_P(IniRead, FindsTheValueText)
{
    EXPECT_EQ(readOne(GetParam().text, "route", "x"), GetParam().expected);
}

// Several texts hold a decoy, so that a wrong rule gives a wrong value. In FormFeedIsNoBlank the
// first key is "\fx" and does not match. In BracketAfterLoneCrStartsAHeader the [route] behind the
// CR is the first one, so 48 wins over 1. In the UTF-16 texts "\0004" is a NUL and then the digit
// 4, as an octal escape ends after three digits.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    testing::Values(
        Lookup{"Plain", "[route]\nx=48\n", "48"}, Lookup{"CrLf", "[route]\r\nx=48\r\n", "48"},
        Lookup{"NoFinalBreak", "[route]\nx=48", "48"},
        Lookup{"NamesIgnoreCase", "[ROUTE]\nX=48\n", "48"},
        Lookup{"BlanksEverywhere", " \t[ route \t]\n \tx \t= \t48 \t\n", "48"},
        Lookup{"VerticalTabsAroundValue", "[route]\r\nx=\v48\v\r\n", "48"},
        Lookup{"VerticalTabBeforeHeader", "\v[route]\r\nx=48\r\n", "48"},
        Lookup{"VerticalTabsInsideBrackets", "[\vroute\v]\r\nx=48\r\n", "48"},
        Lookup{"VerticalTabsAroundKey", "[route]\r\n\vx\v=48\r\n", "48"},
        Lookup{"FormFeedIsNoBlank", "[route]\n\fx=48\nx=\f48\f\n", "\f48\f"},
        Lookup{"DoubleQuotes", "[route]\nx=\"48\"\n", "48"},
        Lookup{"SingleQuotes", "[route]\nx= '48' \n", "48"},
        Lookup{"MismatchedQuotesStay", "[route]\nx=\"48'\n", "\"48'"},
        Lookup{"OnlyOnePairOfQuotesRemoved", "[route]\nx=\"\"48\"\"\n", "\"48\""},
        Lookup{"EmptyValue", "[route]\nx=\n", ""},
        Lookup{"ValueKeepsLaterEquals", "[route]\nx=a=b\n", "a=b"},
        Lookup{"HeaderWithoutClosingBracket", "[route\nx=48\n", "48"},
        Lookup{"TextAfterClosingBracketIgnored", "[route] ; buttons\nx=48\n", "48"},
        Lookup{"FirstSectionCounts", "[route]\ny=1\n[route]\nx=48\n", std::nullopt},
        Lookup{"FirstKeyCounts", "[route]\nx=48\nx=49\n", "48"},
        Lookup{"CommentIsNoKey", "[route]\n;x=48\n x=49\n", "49"},
        Lookup{"LineWithoutEqualsIsNoKey", "[route]\nx\nx=48\n", "48"},
        Lookup{"KeysBeforeAnyHeaderBelongNowhere", "x=48\n[route]\n", std::nullopt},
        Lookup{"OtherSectionsKeysDoNotCount", "[pan]\nx=48\n[route]\ny=1\n", std::nullopt},
        Lookup{"BracketInsideALineIsNoHeader", "[a]\nk=[route]\nx=1\n[route]\nx=48\n", "48"},
        Lookup{"BracketAfterLoneCrStartsAHeader", "[a]\nk=1\r [route]\nx=48\n[route]\nx=1\n", "48"},
        Lookup{"SimilarNamesDoNotMatch", "[routes]\nx=1\n[route]\nxx=2\n x =48\n", "48"},
        Lookup{"NulBytesElsewhere", bytes("[a]\n\0\0=\0\n[route]\nx=48\n"), "48"},
        Lookup{"Utf8Bom", "\xEF\xBB\xBF[route]\nx=48\n", "48"},
        Lookup{"Utf16LE", bytes("\xFF\xFE[\0r\0o\0u\0t\0e\0]\0\n\0x\0=\0004\0008\0"), "48"},
        Lookup{"Utf16BE", bytes("\xFE\xFF\0[\0r\0o\0u\0t\0e\0]\0\n\0x\0=\0004\0008"), "48"},
        Lookup{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<Lookup>& param) { return param.param.name; });

// Too long a value is no error: its first 1023 characters are returned and the other 977 dropped.
TEST(IniReadLimits, ValueIsCutTo1023Characters)
{
    const std::string digits(2000, '7');
    const auto value = readOne("[route]\nx=" + digits + "\n", "route", "x");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, digits.substr(0, 1023));
}

TEST(IniReadLimits, HugeLineWithoutBreaks)
{
    // The last header is followed by five million blanks and no line end. A reader that went over
    // them again and again would show here by its running time.
    std::string text = "[route]\nx=48\n[pan]" + std::string(5'000'000, ' ');
    EXPECT_EQ(readOne(text, "route", "x"), "48");
    EXPECT_EQ(readOne(text, "pan", "x"), std::nullopt);
}

TEST(IniUpdate, RepeatedAssignmentsBehaveLikeSuccessiveWrites)
{
    // Names match without regard to case, so the second entry changes the line that the first one
    // added. The first spelling stays: "[route]" and "x", now with the value 2.
    const IniAssignment assignments[] = {
        {"route", "x", "1"}, {"Route", "X", "2"}, {"route", "y", "3"}};
    // An empty text has no line end to copy, so the new lines get CR LF.
    EXPECT_EQ(UpdateIniText("", assignments), "[route]\r\nx=2\r\ny=3\r\n");
}

TEST(IniUpdate, KeysOfAnEarlierSectionGoBeforeAppendedSections)
{
    // "route" is appended first, but "info" lies at the end of the file already: its missing key
    // stays inside it, before the new section.
    const IniAssignment assignments[] = {{"route", "x", "1"}, {"info", "y", "2"}};
    // "x=5" has no line end, so one is put in before the added key; otherwise the two would run
    // together as "x=5y=2".
    EXPECT_EQ(UpdateIniText("[info]\nx=5", assignments), "[info]\nx=5\ny=2\n[route]\nx=1\n");
}

namespace {

struct LineEnds
{
    const char* name;
    std::string text;
    std::vector<std::optional<std::string>> values; // [route] x, y, cx, cy
    std::string updated;                            // after setting [route] y=9 and [pan] x=1
};

class IniLineEnds : public testing::TestWithParam<LineEnds>
{};

} // namespace

// CR LF, LF and a lone CR each end a line. A replaced line keeps its own line end; added lines
// take the text's first one.
TEST_P(IniLineEnds, EndLinesAtCrLfLfAndLoneCr)
{
    // Values are compared by position, so this list and the values in the table must be changed
    // together.
    const IniKey keys[] = {{"route", "x"}, {"route", "y"}, {"route", "cx"}, {"route", "cy"}};
    EXPECT_EQ(ReadIniValues(GetParam().text, keys), GetParam().values);
    const IniAssignment assignments[] = {{"route", "y", "9"}, {"pan", "x", "1"}};
    EXPECT_EQ(UpdateIniText(GetParam().text, assignments), GetParam().updated);
}

// Reading and updating have to split a text alike. In LoneCrAmongCrLf, "y=35\rcx=7" is two lines:
// taken as one, it would hide cx from the reader and lose it when y is replaced. In
// AddedLinesTakeTheFirstLoneCr the added lines end in CR although the lines before them end in CR
// LF and LF.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniLineEnds,
    testing::Values(
        LineEnds{"LoneCrOnly",
                 "[route]\rx=48\ry=35\rcx\rCY=7\r[pan]\r",
                 {"48", "35", std::nullopt, "7"},
                 "[route]\rx=48\ry=9\rcx\rCY=7\r[pan]\rx=1\r"},
        LineEnds{"LoneCrAmongCrLf",
                 "[route]\r\nx=48\r\ny=35\rcx=7\r\n",
                 {"48", "35", "7", std::nullopt},
                 "[route]\r\nx=48\r\ny=9\rcx=7\r\n[pan]\r\nx=1\r\n"},
        LineEnds{"ReplacedLineKeepsItsLoneCr",
                 "[route]\r\nx=48\r\ny=35\rcolor=red\r\n",
                 {"48", "35", std::nullopt, std::nullopt},
                 "[route]\r\nx=48\r\ny=9\rcolor=red\r\n[pan]\r\nx=1\r\n"},
        LineEnds{"AddedLinesTakeTheFirstLoneCr",
                 "[route]\rx=48\r\n[pan]\n",
                 {"48", std::nullopt, std::nullopt, std::nullopt},
                 "[route]\rx=48\r\ny=9\r[pan]\nx=1\r"},
        LineEnds{"CrAtTheEndEndsTheLastLine",
                 "[pan]\ny=5\r",
                 {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                 "[pan]\ny=5\rx=1\n[route]\ny=9\n"},
        // The added line's CR and the empty line's LF would make one CR LF and lose that line.
        LineEnds{"AddedLoneCrDoesNotSwallowAnEmptyLine",
                 "[route]\rx=48\r\n\n[pan]\r",
                 {"48", std::nullopt, std::nullopt, std::nullopt},
                 "[route]\rx=48\r\ny=9\r\n\n[pan]\rx=1\r"}),
    [](const testing::TestParamInfo<LineEnds>& param) { return param.param.name; });

TEST(IniScan, ReportsHeadersAndKeysWithLineNumbers)
{
    std::vector<std::string> seen;
    ScanIni("; c\n[Route]\n x = \"5\" \n\nplain\n[pan]\ny=\n", [&](const IniLine& line) {
        seen.push_back(std::to_string(line.number) + ":" + line.section + ":" + line.name + "=" +
                       line.value);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"2::Route=", "3:Route:x=5", "6::pan=", "7:pan:y="}));
}

TEST(IniScan, CountsEveryKindOfLineEnd)
{
    std::vector<std::size_t> numbers;
    ScanIni("[a]\rk=1\r\r\n[b]\n\rk=2\r",
            [&](const IniLine& line) { numbers.push_back(line.number); });
    EXPECT_EQ(numbers, (std::vector<std::size_t>{1, 2, 4, 6}));
}
