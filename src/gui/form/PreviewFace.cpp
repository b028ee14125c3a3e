// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/PreviewFace.h"

#include "gui/form/SkinFonts.h"

#include <algorithm>

namespace {

using enum tarvilo::PreviewControl;

// Family and pixel size only; makeControl adds the bold weight and the white colour.
constexpr PreviewFace::CaptionFont StreetFont{ArialFamily, 12};
constexpr PreviewFace::CaptionFont AutoFont{ArialFamily, 11};
constexpr PreviewFace::CaptionFont InfoFont{OcrFamily, 13};

// Listed from back to front, as the controls are created in this order: the image strips come
// first so that the buttons lie above them. Each entry fills one of image, glyph and caption. A
// spokenName is read only where the control stands for no element.
constexpr std::array<PreviewFace, 11> Schematic{{
    {.control = BI_ImageButton17,
     .spokenName = u"Reiterleiste",
     .image = u"image_tabs",
     .stretched = true,
     .transparent = true},
    {.control = btn_infobar, .image = u"image_statusline"},
    {.control = btn_distance1, .image = u"image_distance1", .stretched = true, .transparent = true},
    {.control = btn_schematic2, .glyph = u"glyph_schematic2"},
    {.control = btn_schematic, .glyph = u"glyph_schematic"},
    {.control = btn_menu1, .glyph = u"glyph_menu"},
    {.control = btn_info1, .caption = u"i", .font = InfoFont},
    {.control = btn_to1, .caption = u"Zielstrasse", .font = StreetFont},
    {.control = btn_from1, .caption = u"Ausgangsstrasse", .font = StreetFont},
    {.control = btn_routeinfo, .glyph = u"glyph_routeinfo"},
    {.control = btn_nextinfo, .glyph = u"glyph_nextinfo"},
}};

// Same order from back to front: btn_zoomwin lies beneath all the others and btn_auto on top. The
// array size is repeated in MapStack below, so a new entry changes both.
constexpr std::array<PreviewFace, 16> Map{{
    {.control = btn_zoomwin, .image = u"image_zoomwin", .stretched = true},
    {.control = btn_largedummy, .image = u"image_statusline"},
    {.control = BI_ImageButton19,
     .spokenName = u"Reiterleiste",
     .image = u"image_tabs",
     .stretched = true,
     .transparent = true},
    {.control = btn_info, .caption = u"i", .font = InfoFont},
    {.control = btn_menu, .glyph = u"glyph_menu"},
    {.control = btn_to, .caption = u"Zielstrasse", .font = StreetFont},
    {.control = btn_from, .caption = u"Ausgangsstrasse", .font = StreetFont},
    {.control = btn_distance, .glyph = u"glyph_distance"},
    {.control = btn_route, .glyph = u"glyph_route"},
    {.control = btn_pan, .glyph = u"glyph_pan"},
    {.control = btn_north, .glyph = u"glyph_north"},
    {.control = btn_birdview, .glyph = u"glyph_birdview"},
    {.control = btn_center, .glyph = u"glyph_center"},
    {.control = btn_zoomin, .glyph = u"glyph_zoomin"},
    {.control = btn_zoomout, .glyph = u"glyph_zoomout"},
    {.control = btn_auto, .caption = u"AUTO", .font = AutoFont},
}};

// Each of the preview controls stands on exactly one screen, once.
constexpr bool coversEveryControlOnce()
{
    // Counts the entries per control: one left out stays at 0 and one listed twice reaches 2, and
    // either makes the result false.
    std::array<int, tarvilo::PreviewControlCount> seen{};
    for (const PreviewFace& face : Schematic)
        ++seen[tarvilo::ControlIndex(face.control)];
    for (const PreviewFace& face : Map)
        ++seen[tarvilo::ControlIndex(face.control)];
    return std::ranges::all_of(seen, [](int count) { return count == 1; });
}
// 11 and 16 entries make up the 27 controls.
static_assert(Schematic.size() + Map.size() == tarvilo::PreviewControlCount);
// The sum alone would still hold if one control were listed twice and another left out.
// PreviewControls counts on this, since a control without an entry would keep a null widget.
static_assert(coversEveryControlOnce());

} // namespace

// Hands the tables out of the unnamed namespace, whose names are visible in this file alone; the
// checks above run on the constexpr originals.
const std::array<PreviewFace, 11> SchematicStack = Schematic;
const std::array<PreviewFace, 16> MapStack = Map;
