// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/RectTable.h"
#include "layout/SkinElements.h"

#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;
using enum PreviewControl;

// Checks the catalogue of skin elements and the table of rectangles that goes with it. Lookups by
// section, by control and by name are compared with SkinElements itself and with literal lists, so
// reordering or renaming an entry fails here. The later tests write through ApplyRect and read
// back through CurrentRect or directly by control, which shows which controls an element moves and
// which it leaves alone. Each of those tests starts from its own fresh RectTable, so the tests can
// run in any order.
TEST(Catalogue, FindBySectionIsExact)
{
    ASSERT_NE(FindBySection("zoomin"), nullptr);
    EXPECT_EQ(FindBySection("zoomin"), &SkinElements[5]);
    EXPECT_EQ(FindBySection("auto"), &SkinElements[8]);
    for (const char* name : {"Zoomin", "zoomin ", " zoomin", "", "- - - - - - - -", "zoom"})
        EXPECT_EQ(FindBySection(name), nullptr) << '"' << name << '"';
}

TEST(Catalogue, FindByControlCoversEveryElementControlOnce)
{
    std::set<PreviewControl> seen;
    // Has to be a reference: the check below compares addresses, and a copy would have another
    // one.
    for (const auto& element : SkinElements) {
        for (const auto control : ElementControls(element)) {
            EXPECT_EQ(FindByControl(control), &element) << ControlName(control);
            // insert reports false for a control already seen, which catches one that belongs to
            // two elements.
            EXPECT_TRUE(seen.insert(control).second) << ControlName(control);
        }
    }
    // All 27 controls except the two BI_ImageButton ones, which belong to no element.
    EXPECT_EQ(seen.size(), 25u);
    // The second control of a pair leads to the same element as the first.
    EXPECT_EQ(FindByControl(btn_to1)->Section, "to");
    EXPECT_EQ(FindByControl(BI_ImageButton17), nullptr);
    EXPECT_EQ(FindByControl(BI_ImageButton19), nullptr);
}

TEST(Catalogue, PairsPutTheMapControlFirst)
{
    std::set<std::string_view> paired;
    for (const auto& element : SkinElements) {
        const auto controls = ElementControls(element);
        // front() on an empty list is undefined, so the test must stop here.
        ASSERT_FALSE(controls.empty());
        EXPECT_EQ(controls.front(), element.MapControl.value_or(*element.SchematicControl));
        if (element.isPaired()) {
            paired.insert(element.Section);
            EXPECT_EQ(controls.size(), 2u);
            EXPECT_EQ(controls.back(), *element.SchematicControl);
        }
    }
    // Pins which elements are paired; the checks inside the loop would also pass if there were no
    // pairs at all.
    EXPECT_EQ(paired, (std::set<std::string_view>{"distance", "to", "from", "menu", "info"}));
}

TEST(Catalogue, ControlNamesRoundTrip)
{
    for (const auto control : AllPreviewControls())
        EXPECT_EQ(ControlByName(ControlName(control)), control);
    // The round trip alone would accept any set of distinct names, so one is checked literally.
    EXPECT_EQ(ControlName(btn_zoomin), "btn_zoomin");
    // Names are matched with their exact case.
    EXPECT_EQ(ControlByName("BTN_ZOOMIN"), std::nullopt);
}

TEST(Catalogue, EveryControlHasItsOwnName)
{
    // In the order of AllPreviewControls, which the loop compares index by index. A new control
    // needs its row at the same place.
    const std::vector<std::pair<PreviewControl, std::string_view>> names{
        {btn_route, "btn_route"},
        {btn_pan, "btn_pan"},
        {btn_north, "btn_north"},
        {btn_birdview, "btn_birdview"},
        {btn_center, "btn_center"},
        {btn_zoomin, "btn_zoomin"},
        {btn_zoomwin, "btn_zoomwin"},
        {btn_zoomout, "btn_zoomout"},
        {btn_auto, "btn_auto"},
        {btn_distance, "btn_distance"},
        {btn_to, "btn_to"},
        {btn_from, "btn_from"},
        {btn_largedummy, "btn_largedummy"},
        {btn_menu, "btn_menu"},
        {btn_info, "btn_info"},
        {BI_ImageButton19, "BI_ImageButton19"},
        {btn_distance1, "btn_distance1"},
        {btn_to1, "btn_to1"},
        {btn_from1, "btn_from1"},
        {btn_infobar, "btn_infobar"},
        {btn_menu1, "btn_menu1"},
        {btn_info1, "btn_info1"},
        {btn_schematic, "btn_schematic"},
        {btn_schematic2, "btn_schematic2"},
        {btn_routeinfo, "btn_routeinfo"},
        {btn_nextinfo, "btn_nextinfo"},
        {BI_ImageButton17, "BI_ImageButton17"},
    };
    // Must stop the test on a mismatch, since names[i] and AllPreviewControls()[i] share the
    // index.
    ASSERT_EQ(names.size(), AllPreviewControls().size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto [control, name] = names[i];
        EXPECT_EQ(AllPreviewControls()[i], control) << name;
        EXPECT_EQ(ControlName(control), name);
    }
}

TEST(Catalogue, FileOrderLeavesOutAuto)
{
    std::vector<std::string_view> names;
    for (const auto* element : FileOrder()) {
        names.push_back(element->Section);
        EXPECT_TRUE(element->Stored);
    }
    // Not the order of the catalogue: distance follows to and from here, and infobar comes after
    // nextinfo.
    const std::vector<std::string_view> expected{
        "route",     "pan",      "north",   "birdview",  "center",     "zoomin", "zoomwin",
        "zoomout",   "to",       "from",    "distance",  "largedummy", "menu",   "info",
        "routeinfo", "nextinfo", "infobar", "schematic", "schematic2"};
    EXPECT_EQ(names, expected);
    // The element is still found by section; only FileOrder leaves it out.
    EXPECT_FALSE(FindBySection("auto")->Stored);
}

TEST(Catalogue, ApplyRectMovesBothControlsOfAPair)
{
    RectTable rects;
    const TElementRect moved{60, 22, 3, 298};
    ApplyRect(rects, *FindBySection("menu"), moved);
    EXPECT_EQ(rects.rect(btn_menu), moved);
    EXPECT_EQ(rects.rect(btn_menu1), moved);
    EXPECT_EQ(CurrentRect(rects, *FindBySection("menu")), moved);
}

TEST(Catalogue, LargedummyAndInfobarAreIndependent)
{
    RectTable rects;
    ApplyRect(rects, *FindBySection("largedummy"), {1, 2, 3, 4});
    // Still the default after largedummy was changed; the second half checks the other direction.
    EXPECT_EQ(rects.rect(btn_infobar), (TElementRect{240, 15, 0, 286}));
    ApplyRect(rects, *FindBySection("infobar"), {5, 6, 7, 8});
    EXPECT_EQ(rects.rect(btn_largedummy), (TElementRect{1, 2, 3, 4}));
}

TEST(Catalogue, RectanglesAreNeverClipped)
{
    RectTable rects;
    // The largest width, a negative height and the smallest left have to come back unchanged.
    const TElementRect extreme{INT32_MAX, -5, INT32_MIN, 100000};
    ApplyRect(rects, *FindBySection("route"), extreme);
    EXPECT_EQ(CurrentRect(rects, *FindBySection("route")), extreme);
}

TEST(Catalogue, StartAndResetAllGiveTheDefaults)
{
    RectTable rects;
    for (const auto& element : SkinElements)
        EXPECT_EQ(CurrentRect(rects, element), element.DefaultRect) << element.Section;
    // Moves every element away from its default first, otherwise ResetAll could do nothing and
    // still pass.
    for (const auto& element : SkinElements)
        ApplyRect(rects, element, {0, 0, 0, 0});
    // No element owns this control, so ResetAll has to leave the value in place.
    rects.setRect(BI_ImageButton17, {1, 1, 1, 1});
    ResetAll(rects);
    // Goes by control rather than by element, so both halves of a pair are checked, and
    // BI_ImageButton19 too, which was not changed here.
    for (const auto control : AllPreviewControls()) {
        if (control != BI_ImageButton17) {
            EXPECT_EQ(rects.rect(control), DesignRect(control)) << ControlName(control);
        }
    }
    EXPECT_EQ(rects.rect(BI_ImageButton17), (TElementRect{1, 1, 1, 1}));
    EXPECT_EQ(DesignRect(BI_ImageButton19), (TElementRect{151, 20, 89, 301}));
}
