// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ElementDescription.h"
#include "layout/ElementToolTip.h"
#include "layout/Screens.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using enum PreviewControl;

// Checks the German texts for skin elements against the catalogue SkinElements: no element may
// lack a description, and a control must lie on the screen whose catalogue field names it.
// Tooltips are then compared whole, assembled from section, description, screen, rectangle and
// findings.
TEST(ElementTexts, EveryElementIsDescribed)
{
    EXPECT_EQ(ElementDescription(*FindBySection("zoomin")), "Hineinzoomen");
    for (const auto& element : SkinElements)
        EXPECT_FALSE(ElementDescription(element).empty()) << element.Section;
}

TEST(ElementTexts, ControlsStandOnTheScreenOfTheCatalogue)
{
    for (const auto& element : SkinElements) {
        if (element.MapControl) {
            EXPECT_EQ(ControlScreen(*element.MapControl), Screen::Map) << element.Section;
        }
        if (element.SchematicControl) {
            EXPECT_EQ(ControlScreen(*element.SchematicControl), Screen::Schematic)
                << element.Section;
        }
    }
    // Fixed pairs, because the loop checks nothing for an element that names no control.
    EXPECT_EQ(ControlScreen(BI_ImageButton19), Screen::Map);
    EXPECT_EQ(ControlScreen(BI_ImageButton17), Screen::Schematic);
}

TEST(ElementTexts, ToolTipNamesScreensRectangleAndFindings)
{
    EXPECT_EQ(ElementToolTip(*FindBySection("zoomin"), {48, 35, 192, 34}, {}),
              "zoomin — Hineinzoomen\nKartenansicht\n48 × 35 an 192, 34");
    // Zero and negative numbers are printed as they are, and each finding gets a line of its own
    // after the rectangle.
    EXPECT_EQ(ElementToolTip(*FindBySection("nextinfo"), {0, 62, -5, 186}, {"a.", "b."}),
              "nextinfo — Zwischenziel-Info: Ankunft, Restzeit und Restweg bis zum nächsten "
              "Zwischenziel\nSchemaansicht\n0 × 62 an -5, 186\na.\nb.");
    EXPECT_EQ(ElementScreens(*FindBySection("to")), "Kartenansicht und Schemaansicht");
}
