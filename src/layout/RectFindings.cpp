// SPDX-License-Identifier: GPL-3.0-or-later
#include "RectFindings.h"

#include "DeviceSize.h"
#include "Screens.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvilo {
namespace {

// A rectangle's edges, wide enough that no sum of two 32-bit fields overflows.
struct Edges
{
    // left and top must stay declared before right and bottom: members are initialized in this
    // order, and the latter two are computed from them.
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    // left is already 64 bits wide when Width is added, so Left 2147483647 with Width 10 gives
    // right 2147483657. right and bottom lie one past the last pixel.
    explicit Edges(const TElementRect& rect)
        : left(rect.Left), top(rect.Top), right(left + rect.Width), bottom(top + rect.Height)
    {}
};

std::string bracketed(const TSkinElement& element)
{
    return "[" + std::string(element.Section) + "]";
}

using ElementRule = std::optional<std::string> (*)(const TSkinElement&, const TElementRect&);

// Has to run first: the later rules then see only rectangles with a positive width and height.
std::optional<std::string> withoutArea(const TSkinElement& element, const TElementRect& rect)
{
    if (rect.Width > 0 && rect.Height > 0)
        return std::nullopt;
    return bracketed(element) + " hat " + std::to_string(rect.Width) + " × " +
           std::to_string(rect.Height) + " Pixel und ist nicht zu sehen.";
}

std::optional<std::string> offScreen(const TSkinElement& element, const TElementRect& rect)
{
    const Edges edges(rect);
    // The comparisons are strict, since a rectangle that only touches an edge shows no pixel: one
    // with right 0 or left 240 is off the screen.
    if (edges.right > 0 && edges.bottom > 0 && edges.left < ScreenWidth && edges.top < ScreenHeight)
        return std::nullopt;
    return bracketed(element) + " liegt ganz außerhalb des Bildschirms (" +
           std::to_string(ScreenWidth) + " × " + std::to_string(ScreenHeight) + ").";
}

std::optional<std::string> beyondScreen(const TSkinElement& element, const TElementRect& rect)
{
    const Edges edges(rect);
    const Edges standard(element.DefaultRect);
    std::string sides;
    // Collects only the sides with a positive excess, joined by commas, as in "links 5, unten 3";
    // sides stays empty where the rectangle keeps within its limits.
    auto side = [&](std::int64_t beyond, std::string_view where) {
        if (beyond > 0)
            sides +=
                (sides.empty() ? "" : ", ") + std::string(where) + " " + std::to_string(beyond);
    };
    side(-edges.left, "links");
    side(-edges.top, "oben");
    // The limit is the screen's edge or the default's, whichever is further out. "menu" ends at
    // 301 + 20 = 321 by default, one pixel below the screen, which is no finding; moved to Top 303
    // it ends at 323 and is reported with "unten 2".
    side(edges.right - std::max<std::int64_t>(ScreenWidth, standard.right), "rechts");
    side(edges.bottom - std::max<std::int64_t>(ScreenHeight, standard.bottom), "unten");
    if (sides.empty())
        return std::nullopt;
    return bracketed(element) + " ragt über den Bildschirmrand hinaus (" + sides + " Pixel).";
}

// Each rule holds only where the ones before it found nothing, so an element has one finding of
// them at most.
constexpr std::array<ElementRule, 3> ElementRules{withoutArea, offScreen, beyondScreen};

// Intersects both rectangles with the screen and asks whether anything is left in each direction.
// Shared edges are no overlap: "route" ends at 48 where "pan" starts, and 48 < 48 is false. A
// rectangle without area overlaps nothing.
bool overlapOnScreen(const TElementRect& a, const TElementRect& b)
{
    const Edges ea(a);
    const Edges eb(b);
    return std::max({ea.left, eb.left, std::int64_t{0}}) <
               std::min<std::int64_t>({ea.right, eb.right, ScreenWidth}) &&
           std::max({ea.top, eb.top, std::int64_t{0}}) <
               std::min<std::int64_t>({ea.bottom, eb.bottom, ScreenHeight});
}

// Where both elements are shown, in the words of the overlap finding; empty where nowhere.
std::string sharedScreens(const TSkinElement& a, const TSkinElement& b)
{
    // Both elements need a control on the same screen. "largedummy" and "infobar" have the same
    // default rectangle, but one stands on the map screen and the other on the schematic one, so
    // they never meet.
    const bool map = a.MapControl && b.MapControl;
    const bool schematic = a.SchematicControl && b.SchematicControl;
    if (map && schematic)
        return "in beiden Ansichten";
    if (map || schematic)
        return "in der " + std::string(ScreenName(map ? Screen::Map : Screen::Schematic));
    return {};
}

std::optional<std::string> newOverlap(const TSkinElement& a, const TElementRect& rectA,
                                      const TSkinElement& b, const TElementRect& rectB)
{
    const auto screens = sharedScreens(a, b);
    // A pair that already overlaps by default is not reported, however far the overlap grows: "to"
    // reaches down to 248 + 20 = 268 while "from" starts at 266.
    if (screens.empty() || !overlapOnScreen(rectA, rectB) ||
        overlapOnScreen(a.DefaultRect, b.DefaultRect))
        return std::nullopt;
    return bracketed(a) + " und " + bracketed(b) + " überdecken sich " + screens +
           ", ihre Vorgaben nicht.";
}

} // namespace

std::vector<RectFinding> CheckElementRects(const ControlRects& controls,
                                           std::optional<double> diagonal)
{
    // Row i holds the rectangle of SkinElements[i]; both loops below rely on that shared index.
    std::array<TElementRect, SkinElementCount> rects;
    std::transform(SkinElements.begin(), SkinElements.end(), rects.begin(),
                   [&](const TSkinElement& element) { return CurrentRect(controls, element); });
    std::vector<RectFinding> findings;
    for (std::size_t i = 0; i < SkinElementCount; ++i) {
        for (const auto rule : ElementRules) {
            if (auto text = rule(SkinElements[i], rects[i])) {
                findings.push_back({&SkinElements[i], nullptr, std::move(*text)});
                // Leaving the loop here is what keeps an element to the first rule that applies.
                break;
            }
        }
        // Independent of the rules above, so an element can have a finding of theirs and a touch
        // finding as well.
        if (diagonal) {
            if (auto text = TouchFinding(SkinElements[i], rects[i], *diagonal))
                findings.push_back({&SkinElements[i], nullptr, std::move(*text)});
        }
    }
    for (std::size_t i = 0; i < SkinElementCount; ++i) {
        // Starting at i + 1 visits each pair once and never compares an element with itself; the
        // earlier catalogue row becomes element, the later one other.
        for (std::size_t j = i + 1; j < SkinElementCount; ++j) {
            if (auto text = newOverlap(SkinElements[i], rects[i], SkinElements[j], rects[j]))
                findings.push_back({&SkinElements[i], &SkinElements[j], std::move(*text)});
        }
    }
    return findings;
}

std::array<std::vector<std::string>, SkinElementCount>
FindingsByElement(const ControlRects& controls, std::optional<double> diagonal)
{
    std::array<std::vector<std::string>, SkinElementCount> byElement;
    for (const auto& finding : CheckElementRects(controls, diagonal)) {
        // other is null for findings about a single element, hence the check; an overlap's text is
        // copied to both rows.
        for (const auto* element : {finding.element, finding.other}) {
            if (element)
                byElement[ElementIndex(*element)].push_back(finding.text);
        }
    }
    return byElement;
}

} // namespace tarvilo
