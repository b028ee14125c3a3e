// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinElements.h"

#include "layout/ini/IniText.h"

#include <algorithm>

namespace tarvilo {

using enum PreviewControl;

namespace {

// A row gives the section name, the map control, the schematic control, the default as width,
// height, left and top, and whether the layout file stores the element. Every row needs at least
// one control, because CurrentRect() reads the first one. A row's position is its index in
// FileOrderRows and ControlLists too.
constexpr std::array<TSkinElement, SkinElementCount> Catalogue{{
    {"route", btn_route, std::nullopt, {48, 35, 0, 0}, true},
    {"pan", btn_pan, std::nullopt, {48, 35, 48, 0}, true},
    {"north", btn_north, std::nullopt, {48, 35, 96, 0}, true},
    {"birdview", btn_birdview, std::nullopt, {48, 35, 144, 0}, true},
    {"center", btn_center, std::nullopt, {48, 35, 192, 0}, true},
    {"zoomin", btn_zoomin, std::nullopt, {48, 35, 192, 34}, true},
    {"zoomwin", btn_zoomwin, std::nullopt, {24, 108, 216, 69}, true},
    {"zoomout", btn_zoomout, std::nullopt, {48, 35, 192, 178}, true},
    {"auto", btn_auto, std::nullopt, {48, 35, 192, 213}, false},
    {"distance", btn_distance, btn_distance1, {57, 38, 0, 248}, true},
    {"to", btn_to, btn_to1, {183, 20, 57, 248}, true},
    {"from", btn_from, btn_from1, {183, 20, 57, 266}, true},
    {"largedummy", btn_largedummy, std::nullopt, {240, 15, 0, 286}, true},
    {"infobar", std::nullopt, btn_infobar, {240, 15, 0, 286}, true},
    {"menu", btn_menu, btn_menu1, {57, 20, 0, 301}, true},
    {"info", btn_info, btn_info1, {32, 20, 57, 301}, true},
    {"schematic", std::nullopt, btn_schematic, {57, 51, 0, 197}, true},
    {"schematic2", std::nullopt, btn_schematic2, {57, 41, 0, 156}, true},
    {"routeinfo", std::nullopt, btn_routeinfo, {57, 62, 183, 124}, true},
    {"nextinfo", std::nullopt, btn_nextinfo, {57, 62, 183, 186}, true},
}};

// The order in which the layout file is read and written.
constexpr std::array<std::string_view, StoredElementCount> FileOrderSections{
    "route",     "pan",      "north",   "birdview",  "center",     "zoomin", "zoomwin",
    "zoomout",   "to",       "from",    "distance",  "largedummy", "menu",   "info",
    "routeinfo", "nextinfo", "infobar", "schematic", "schematic2"};

// The catalogue rows of FileOrderSections. A name that is no stored element, or one named twice,
// stops the build, and so does a stored element left out.
constexpr std::array<std::size_t, StoredElementCount> FileOrderRows = [] {
    std::array<std::size_t, StoredElementCount> rows{};
    for (std::size_t i = 0; i < StoredElementCount; ++i) {
        const auto found =
            std::ranges::find(Catalogue, FileOrderSections[i], &TSkinElement::Section);
        if (found == Catalogue.end() || !found->Stored ||
            std::ranges::count(FileOrderSections, FileOrderSections[i]) != 1)
            throw "not a stored element, or named twice";
        // Rows are kept as indices here; FileOrder() turns them into pointers into SkinElements.
        rows[i] = static_cast<std::size_t>(found - Catalogue.begin());
    }
    return rows;
}();
// The names above are distinct and all stored, so an equal count proves that none is missing: of
// the 20 rows all but "auto" are stored, which makes 19.
static_assert(std::ranges::count_if(Catalogue, &TSkinElement::Stored) == StoredElementCount);

// Where the two controls that stand for no element are placed: the bottom bar right of "info".
constexpr TElementRect BottomBarRect{151, 20, 89, 301};

// The controls of each row packed to the front, with their number, so that ElementControls() can
// hand out a span without building a list on each call.
struct ControlLists
{
    std::array<std::array<PreviewControl, 2>, SkinElementCount> controls{};
    std::array<std::size_t, SkinElementCount> counts{};

    ControlLists()
    {
        for (std::size_t row = 0; row < SkinElementCount; ++row) {
            for (const auto& control :
                 {SkinElements[row].MapControl, SkinElements[row].SchematicControl}) {
                // An absent control leaves no gap: "to" gets btn_to and btn_to1 with count 2,
                // "infobar" gets btn_infobar in slot 0 with count 1.
                if (control)
                    controls[row][counts[row]++] = *control;
            }
        }
    }
};

const ControlLists& controlLists()
{
    // Built on the first call and not changed afterwards, so the spans that point into it stay
    // valid.
    static const ControlLists lists;
    return lists;
}

} // namespace

// A constant initializer fills this before any code runs, so initializers in other files can rely
// on it. The lookups below return pointers into this array, not into Catalogue.
const std::array<TSkinElement, SkinElementCount> SkinElements = Catalogue;

const std::array<const TSkinElement*, StoredElementCount>& FileOrder()
{
    // The pointers lead into SkinElements like those of the Find functions, so the two can be
    // compared directly.
    static const std::array<const TSkinElement*, StoredElementCount> order = [] {
        std::array<const TSkinElement*, StoredElementCount> elements{};
        std::ranges::transform(FileOrderRows, elements.begin(),
                               [](std::size_t row) { return &SkinElements[row]; });
        return elements;
    }();
    return order;
}

// Matches the exact spelling, upper and lower case included; an unknown name gives nullptr.
const TSkinElement* FindBySection(std::string_view name)
{
    const auto found = std::find_if(SkinElements.begin(), SkinElements.end(),
                                    [name](const TSkinElement& e) { return e.Section == name; });
    return found == SkinElements.end() ? nullptr : &*found;
}

// Compares by the rule for INI names instead, so "BirdView" finds "birdview" here but not in
// FindBySection().
const TSkinElement* FindBySectionName(std::string_view name)
{
    const auto found = std::ranges::find_if(
        SkinElements, [name](const TSkinElement& e) { return SameIniName(e.Section, name); });
    return found == SkinElements.end() ? nullptr : &*found;
}

const TSkinElement* FindByControl(PreviewControl control)
{
    const auto found =
        std::find_if(SkinElements.begin(), SkinElements.end(), [control](const TSkinElement& e) {
            // An empty optional equals no control, so an element missing on one screen cannot
            // match by accident.
            return e.MapControl == control || e.SchematicControl == control;
        });
    return found == SkinElements.end() ? nullptr : &*found;
}

std::span<const PreviewControl> ElementControls(const TSkinElement& element)
{
    const auto row = ElementIndex(element);
    return {controlLists().controls[row].data(), controlLists().counts[row]};
}

// Gives all of the element's controls the same rectangle, which is what lets CurrentRect() answer
// from one of them.
void ApplyRect(ControlRects& controls, const TSkinElement& element, const TElementRect& rect)
{
    for (const auto control : ElementControls(element))
        controls.setRect(control, rect);
}

TElementRect CurrentRect(const ControlRects& controls, const TSkinElement& element)
{
    // Takes the map control where there is one, else the schematic one. If the two were set apart
    // through setRect(), the schematic one's rectangle goes unnoticed here.
    return controls.rect(ElementControls(element).front());
}

TElementRect DesignRect(PreviewControl control)
{
    const auto* element = FindByControl(control);
    // A control without an element has no default in the catalogue and gets the bottom bar's
    // place.
    return element ? element->DefaultRect : BottomBarRect;
}

// Goes by element, so controls that belong to none keep the rectangle they have.
void ResetAll(ControlRects& controls)
{
    for (const auto& element : SkinElements)
        ApplyRect(controls, element, element.DefaultRect);
}

} // namespace tarvilo
