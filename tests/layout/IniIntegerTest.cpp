// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniInteger.h"

#include <gtest/gtest.h>

using namespace tarvilo;

// Pins down which texts ParseIniInteger takes for a 32-bit integer and how FormatIniInteger writes
// one. A Conversion pairs a text with its expected value, where nullopt means that the text is
// refused, and the parameterised test runs once for each pair in the list.
struct Conversion
{
    const char* text;
    std::optional<std::int32_t> expected;
};

class IniIntegerConversion : public testing::TestWithParam<Conversion>
{};

TEST_P(IniIntegerConversion, ReadsAsDocumented)
{
    // The quotes in the failure message make leading and trailing blanks visible.
    EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().expected)
        << '"' << GetParam().text << '"';
}

// Hexadecimal digits give the bit pattern, so $FFFFFFFF is -1, whereas decimal ends at 2147483647
// on both sides of zero. Leading zeros do not count towards the size: $000000001 is 1, but
// $100000000 needs 33 bits. Spaces may lead but not follow.
INSTANTIATE_TEST_SUITE_P(
    Values, IniIntegerConversion,
    testing::Values(
        // the same 48 in every accepted form
        Conversion{"48", 48}, Conversion{"+48", 48}, Conversion{"048", 48}, Conversion{"0x30", 48},
        Conversion{"0X30", 48}, Conversion{"$30", 48}, Conversion{"   48", 48},
        Conversion{"  $30", 48}, Conversion{"-5", -5}, Conversion{"0", 0}, Conversion{"-0", 0},
        Conversion{"000000000000007", 7},
        // 32-bit limits
        Conversion{"2147483647", 2147483647}, Conversion{"-2147483647", -2147483647},
        Conversion{"2147483648", std::nullopt}, Conversion{"-2147483648", std::nullopt},
        Conversion{"99999999999999999999", std::nullopt}, Conversion{"$FFFFFFFF", -1},
        Conversion{"0xffffffff", -1}, Conversion{"$80000000", INT32_MIN},
        Conversion{"$000000001", 1}, Conversion{"$100000000", std::nullopt},
        // everything else fails
        Conversion{"", std::nullopt}, Conversion{"48px", std::nullopt},
        Conversion{"48.0", std::nullopt}, Conversion{"4 8", std::nullopt},
        Conversion{"48 ", std::nullopt}, Conversion{"-0x30", std::nullopt},
        Conversion{"-$30", std::nullopt}, Conversion{"+", std::nullopt},
        Conversion{"-", std::nullopt}, Conversion{"$", std::nullopt},
        Conversion{"0x", std::nullopt}, Conversion{"$3G", std::nullopt},
        Conversion{"--5", std::nullopt}, Conversion{"+-5", std::nullopt},
        Conversion{"\t48", std::nullopt}, Conversion{"0x 30", std::nullopt},
        Conversion{"$-1", std::nullopt}, Conversion{"4-5", std::nullopt}));

TEST(IniIntegerFormat, PlainDecimal)
{
    EXPECT_EQ(FormatIniInteger(0), "0");
    EXPECT_EQ(FormatIniInteger(-3), "-3");
    // This text does not read back: the parser refuses "-2147483648" and takes that value only as
    // $80000000.
    EXPECT_EQ(FormatIniInteger(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatIniInteger(INT32_MAX), "2147483647");
}
