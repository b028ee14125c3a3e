// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceSize.h"

#include <charconv>
#include <cmath>

namespace tarvilo {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double ScreenDiagonalPixels = 400.0; // of 240 × 320

// The value as OneDecimalText shows it.
double rounded(double value)
{
    return std::round(value * 10.0) / 10.0;
}

} // namespace

double MillimetresPerPixel(double diagonal)
{
    return diagonal * MillimetresPerInch / ScreenDiagonalPixels;
}

std::string OneDecimalText(double value)
{
    // to_chars, unlike printf, ignores the locale, which the window sets from the environment.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded(value), std::chars_format::fixed, 1);
    std::string text(buffer, result.ptr);
    if (text == "-0.0")
        text = "0.0";
    text[text.size() - 2] = ',';
    return text;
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
