// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniText.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const IniKey Keys[] = {{"route", "x"}, {"route", "cy"}, {"pan", "x"}, {"info", "y"}};
const IniAssignment Assignments[] = {
    {"route", "x", "1"}, {"route", "cy", "2"}, {"pan", "x", "3"}, {"info", "y", "4"}};

std::string other(std::size_t bytes)
{
    std::string text;
    for (int n = 0; text.size() < bytes; ++n)
        text +=
            "[other" + std::to_string(n) + "]\r\nkey=value " + std::to_string(n) + "\r\n; note\r\n";
    return text;
}

std::string utf16le(std::string_view text)
{
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// The text with every CR LF turned into a lone CR.
std::string loneCr(std::string text)
{
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at + 1, 1);
    return text;
}

// Blanks, vertical tabs among them, before headers behind stretches that pieces may split.
std::string blanksBeforeHeaders()
{
    return other(150'000) + " \v\t[route]\r\nx=7\r\n\v\r\n" + other(140'000) +
           "\v[\vinfo\v]\v\ny=1";
}

class IniStream : public testing::TestWithParam<std::string>
{};

} // namespace

TEST_P(IniStream, PiecesGiveTheSameResultAsTheWholeText)
{
    const auto& text = GetParam();
    const auto values = ReadIniValues(text, Keys);
    const auto updated = UpdateIniText(text, Assignments);
    for (const std::size_t piece : {1UL, 2UL, 3UL, 7UL, 4096UL}) {
        TextSource reading(text, piece);
        EXPECT_EQ(ReadIniValues(reading, Keys), values) << "piece " << piece;
        TextSource updating(text, piece);
        TextSink sink;
        UpdateIni(updating, sink, Assignments);
        EXPECT_EQ(sink.text(), updated) << "piece " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IniStream,
    testing::Values(std::string(), "[route]", "\xEF\xBB\xBF[route]\nx=5\n\n  \n[pan]\r\n",
                    " \t[ROUTE] ; c\r\n x = '5' \r\n\r\n[info]\ny=\r",
                    utf16le("[route]\r\nx=9\r\n[info]"), utf16le("[pan]\nx=1") + "\x01",
                    // the layout after and between stretches larger than the reading buffer
                    other(200'000) + "[route]\r\nx=7\r\n" + other(100'000) + "[info]\r\ny=1",
                    "[route]\nx=" + std::string(300'000, '8') + "\n   [pan]\nx=2\n",
                    std::string(150'000, ' ') + "[route]\nx=3\n" + std::string(70'000, '\n'),
                    // lone CRs, also beside CR LF and LF, where pieces may split a CR LF
                    loneCr(other(200'000) + "[route]\r\nx=7\r\n" + other(100'000) +
                           "[info]\r\ny=1"),
                    "[route]\rx=1\r\n\n\r[pan]\n\r\n[info]\r\r\n", utf16le("[pan]\rx=1\r\n\r"),
                    blanksBeforeHeaders()));

TEST(IniStreamLimits, CrLfSplitAcrossPiecesIsOneLineEnd)
{
    // Both pieces end right after the CR: a second line end there would make the added line
    // end with a lone CR and the updated text differ.
    const std::string text = "[route]\r\nx=1\r\n";
    const IniAssignment assignment[] = {{"route", "y", "2"}};
    TextSource source(text, 8);
    TextSink sink;
    UpdateIni(source, sink, assignment);
    EXPECT_EQ(sink.text(), "[route]\r\nx=1\r\ny=2\r\n");
    std::vector<std::size_t> numbers;
    TextSource scanned(text, 8);
    ScanIni(scanned, [&](const IniLine& line) { numbers.push_back(line.number); });
    EXPECT_EQ(numbers, (std::vector<std::size_t>{1, 2}));
}

TEST(IniStreamLimits, ReadingStopsAfterTheLastAskedSection)
{
    // Endless text after the layout: reading must not need it.
    class Endless final : public ByteSource
    {
    public:
        std::size_t read(char* buffer, std::size_t size) override
        {
            const std::string_view head = "[route]\nx=1\ncy=2\n[pan]\nx=3\n[info]\ny=4\n[rest]\n";
            if (m_sent < head.size()) {
                const auto count = std::min(size, head.size() - m_sent);
                std::copy_n(head.data() + m_sent, count, buffer);
                m_sent += count;
                return count;
            }
            std::fill_n(buffer, size, 'z');
            return size;
        }

    private:
        std::size_t m_sent = 0;
    } source;
    const auto values = ReadIniValues(source, Keys);
    EXPECT_EQ(values, (std::vector<std::optional<std::string>>{"1", "2", "3", "4"}));
}
