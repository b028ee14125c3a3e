#include "layout/ini/IniText.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

std::optional<std::string> readOne(std::string_view text, std::string_view section,
                                   std::string_view key)
{
    const IniKey keys[] = {{section, key}};
    return ReadIniValues(text, keys).front();
}

// A literal with its NUL bytes.
template <std::size_t N> std::string bytes(const char (&literal)[N])
{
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

INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    testing::Values(
        Lookup{"Plain", "[route]\nx=48\n", "48"}, Lookup{"CrLf", "[route]\r\nx=48\r\n", "48"},
        Lookup{"NoFinalBreak", "[route]\nx=48", "48"},
        Lookup{"NamesIgnoreCase", "[ROUTE]\nX=48\n", "48"},
        Lookup{"BlanksEverywhere", " \t[ route \t]\n \tx \t= \t48 \t\n", "48"},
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
        Lookup{"BracketAfterLoneCrIsNoHeader", "[a]\nk=1\r [route]\nx=1\n[route]\nx=48\n", "48"},
        Lookup{"SimilarNamesDoNotMatch", "[routes]\nx=1\n[route]\nxx=2\n x =48\n", "48"},
        Lookup{"NulBytesElsewhere", bytes("[a]\n\0\0=\0\n[route]\nx=48\n"), "48"},
        Lookup{"Utf8Bom", "\xEF\xBB\xBF[route]\nx=48\n", "48"},
        Lookup{"Utf16LE", bytes("\xFF\xFE[\0r\0o\0u\0t\0e\0]\0\n\0x\0=\0004\0008\0"), "48"},
        Lookup{"Utf16BE", bytes("\xFE\xFF\0[\0r\0o\0u\0t\0e\0]\0\n\0x\0=\0004\0008"), "48"},
        Lookup{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<Lookup>& param) { return param.param.name; });

TEST(IniReadLimits, ValueIsCutTo1023Characters)
{
    const std::string digits(2000, '7');
    const auto value = readOne("[route]\nx=" + digits + "\n", "route", "x");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, digits.substr(0, 1023));
}

TEST(IniReadLimits, HugeLineWithoutBreaks)
{
    std::string text = "[route]\nx=48\n[pan]" + std::string(5'000'000, ' ');
    EXPECT_EQ(readOne(text, "route", "x"), "48");
    EXPECT_EQ(readOne(text, "pan", "x"), std::nullopt);
}

TEST(IniUpdate, RepeatedAssignmentsBehaveLikeSuccessiveWrites)
{
    const IniAssignment assignments[] = {
        {"route", "x", "1"}, {"Route", "X", "2"}, {"route", "y", "3"}};
    EXPECT_EQ(UpdateIniText("", assignments), "[route]\r\nx=2\r\ny=3\r\n");
}

TEST(IniUpdate, KeysOfAnEarlierSectionGoBeforeAppendedSections)
{
    // "route" is appended first, but "info" lies at the end of the file already: its missing key
    // stays inside it, before the new section.
    const IniAssignment assignments[] = {{"route", "x", "1"}, {"info", "y", "2"}};
    EXPECT_EQ(UpdateIniText("[info]\nx=5", assignments), "[info]\nx=5\ny=2\n[route]\nx=1\n");
}

TEST(IniUpdate, LoneCarriageReturnIsNoLineBreak)
{
    const IniAssignment assignments[] = {{"route", "x", "1"}};
    EXPECT_EQ(UpdateIniText("[route]\rx=5\n", assignments), "[route]\rx=5\nx=1\n");
}

TEST(IniUpdate, CarriageReturnAtTheEndStaysText)
{
    // Ending the last line with the file's LF would turn its CR into part of a CR LF and change
    // that line's value.
    const IniAssignment assignments[] = {{"route", "x", "1"}};
    EXPECT_EQ(UpdateIniText("[pan]\ny=5\r", assignments), "[pan]\ny=5\r\r\n[route]\nx=1\n");
    EXPECT_EQ(UpdateIniText("[route]\ny=5\r", assignments), "[route]\ny=5\r\r\nx=1\n");
}

TEST(IniScan, ReportsHeadersAndKeysWithLineNumbers)
{
    std::vector<std::string> seen;
    ScanIni("; c\n[Route]\n x = \"5\" \n\nplain\n[pan]\ny=\n", [&](const IniLine& line) {
        seen.push_back(std::to_string(line.number) + ":" + line.section + ":" + line.name + "=" +
                       line.value);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"2::Route=", "3:Route:x=5", "6::pan=", "7:pan:y="}));
}
