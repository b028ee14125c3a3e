// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TElementRect.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvilo {

// The commands that line up, space out or size alike several elements, in menu order.
enum class ArrangeCommand {
    AlignLeft,
    AlignHorizontalCentres,
    AlignRight,
    AlignTop,
    AlignVerticalCentres,
    AlignBottom,
    DistributeHorizontally,
    DistributeVertically,
    SameWidth,
    SameHeight,
    SameSize,
};

// The kinds of command, which decide how many elements they need and how their step is named.
enum class ArrangeGroup { Align, Distribute, MatchSize };

struct ArrangeCommandInfo
{
    ArrangeCommand command;
    ArrangeGroup group;
    std::string_view menuText; // UTF-8, "&" before the access letter
};

// Every command once, in the order of ArrangeCommand.
inline constexpr std::array<ArrangeCommandInfo, 11> ArrangeCommands{{
    {ArrangeCommand::AlignLeft, ArrangeGroup::Align, "&Linke Kanten ausrichten"},
    {ArrangeCommand::AlignHorizontalCentres, ArrangeGroup::Align, "Horizontal &zentrieren"},
    {ArrangeCommand::AlignRight, ArrangeGroup::Align, "&Rechte Kanten ausrichten"},
    {ArrangeCommand::AlignTop, ArrangeGroup::Align, "&Obere Kanten ausrichten"},
    {ArrangeCommand::AlignVerticalCentres, ArrangeGroup::Align, "&Vertikal zentrieren"},
    {ArrangeCommand::AlignBottom, ArrangeGroup::Align, "&Untere Kanten ausrichten"},
    {ArrangeCommand::DistributeHorizontally, ArrangeGroup::Distribute, "&Horizontal verteilen"},
    {ArrangeCommand::DistributeVertically, ArrangeGroup::Distribute, "Vertikal ver&teilen"},
    {ArrangeCommand::SameWidth, ArrangeGroup::MatchSize, "Gleiche &Breite"},
    {ArrangeCommand::SameHeight, ArrangeGroup::MatchSize, "Gleiche H&öhe"},
    {ArrangeCommand::SameSize, ArrangeGroup::MatchSize, "Gleiche &Größe"},
}};

// The command's row of ArrangeCommands.
constexpr const ArrangeCommandInfo& ArrangeInfo(ArrangeCommand command)
{
    return ArrangeCommands[static_cast<std::size_t>(command)];
}

// The fewest rectangles the command acts on: 3 to distribute, else 2.
std::size_t ArrangeMinimumCount(ArrangeCommand command);

// The rectangles after the command, in the order given; unchanged when there are fewer than
// ArrangeMinimumCount, or for a size command when active is no index of rects.
// Aligning uses the box from the least Left (Top) to the greatest right (bottom) edge. Centring
// puts the widest (tallest) rectangle at Left = floor((boxLeft + boxRight - Width) / 2) (Top
// alike) and centres every other one on its centre line, half a pixel left of (above) it where
// whole pixels cannot put it there; centring again changes nothing.
// Distributing orders the rectangles by Left (Top), ties in the order given, keeps the first and
// the last, and makes the gaps from each right (bottom) edge to the next Left (Top) equal; when
// the free space, which may be negative, is no multiple of the gaps, each of the first gaps gets
// one pixel more than floor(space / gaps), so that the last ends where it was.
// The size commands give every rectangle the width, height or both of rects[active].
// Every computed value, and every size given, saturates at the values a layout file holds.
std::vector<TElementRect> Arrange(ArrangeCommand command, std::span<const TElementRect> rects,
                                  std::size_t active);

} // namespace tarvilo
