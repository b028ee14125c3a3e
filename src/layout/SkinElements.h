// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlRects.h"
#include "PreviewControl.h"
#include "TElementRect.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tarvilo {

// One skin element: its section name, the preview controls that stand for it, its default
// rectangle and whether the layout file stores it.
struct TSkinElement
{
    std::string_view Section;
    std::optional<PreviewControl> MapControl;
    std::optional<PreviewControl> SchematicControl;
    TElementRect DefaultRect;
    bool Stored = true;

    // True for the five elements with a control on each screen.
    constexpr bool isPaired() const { return MapControl && SchematicControl; }
};

inline constexpr std::size_t SkinElementCount = 20;
inline constexpr std::size_t StoredElementCount = 19;

// The catalogue, in catalogue order.
extern const std::array<TSkinElement, SkinElementCount> SkinElements;

// The element's index in the catalogue; element must be a row of SkinElements.
inline std::size_t ElementIndex(const TSkinElement& element)
{
    return static_cast<std::size_t>(&element - SkinElements.data());
}

// The stored elements in file order: the order in which the layout file is read and written.
const std::array<const TSkinElement*, StoredElementCount>& FileOrder();

// The row whose Section equals name exactly (case-sensitive), or nullptr.
const TSkinElement* FindBySection(std::string_view name);

// The row whose Section a layout file would take name for (regardless of ASCII case), or nullptr.
const TSkinElement* FindBySectionName(std::string_view name);

// The row that the control stands for, or nullptr for the two controls that are no element.
const TSkinElement* FindByControl(PreviewControl control);

// The element's controls: the first control (map screen where it has one), then the second.
std::span<const PreviewControl> ElementControls(const TSkinElement& element);

// Gives the rectangle to each of the element's controls, the first control first.
void ApplyRect(ControlRects& controls, const TSkinElement& element, const TElementRect& rect);

// The rectangle of the element's first control.
TElementRect CurrentRect(const ControlRects& controls, const TSkinElement& element);

// The rectangle that the window gives the control at start: its element's default, or the
// fixed place of the two controls that are no element.
TElementRect DesignRect(PreviewControl control);

// Puts every element back to its default rectangle, in catalogue order.
void ResetAll(ControlRects& controls);

} // namespace tarvilo
