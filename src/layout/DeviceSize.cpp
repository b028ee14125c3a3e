// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceSize.h"

#include "Screens.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tarvilo {
namespace {

constexpr double MillimetresPerInch = 25.4;

// The value in whole tenths, halves rounded away from zero.
long long tenths(double value)
{
    return std::llround(value * 10.0);
}

// The value as OneDecimalText shows it.
double rounded(double value)
{
    return static_cast<double>(tenths(value)) / 10.0;
}

} // namespace

double MillimetresPerPixel(double diagonal)
{
    return diagonal * MillimetresPerInch / ScreenDiagonal;
}

std::string OneDecimalText(double value)
{
    // In whole tenths: printing a double, even with to_chars, which unlike printf ignores the
    // locale, reads tables that cost the window a fifth of a megabyte at start for its device menu.
    const long long whole = tenths(value);
    const unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole)
                                                   : static_cast<unsigned long long>(whole);
    return (whole < 0 ? "-" : "") + std::to_string(magnitude / 10) + ',' +
           static_cast<char>('0' + magnitude % 10);
}

std::optional<double> ParseDiagonal(std::string_view text)
{
    std::string dotted(text);
    if (const auto comma = dotted.find(','); comma != std::string::npos)
        dotted[comma] = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), value,
                                              std::chars_format::fixed);
    if (dotted.empty() || error != std::errc{} || end != dotted.data() + dotted.size() ||
        !(value >= MinDiagonal && value <= MaxDiagonal))
        return std::nullopt;
    return value;
}

std::string MillimetreSize(const TElementRect& rect, double diagonal)
{
    const double perPixel = MillimetresPerPixel(diagonal);
    return OneDecimalText(rect.Width * perPixel) + " × " + OneDecimalText(rect.Height * perPixel) +
           " mm";
}

std::optional<std::string> TouchFinding(const TSkinElement& element, const TElementRect& rect,
                                        double diagonal)
{
    const double perPixel = MillimetresPerPixel(diagonal);
    if (rect.Width <= 0 || rect.Height <= 0 ||
        (rounded(rect.Width * perPixel) >= MinTouchMillimetres &&
         rounded(rect.Height * perPixel) >= MinTouchMillimetres))
        return std::nullopt;
    return "[" + std::string(element.Section) + "] Tippfläche " + MillimetreSize(rect, diagonal) +
           ", unter " + std::to_string(static_cast<int>(MinTouchMillimetres)) + " mm.";
}

} // namespace tarvilo
