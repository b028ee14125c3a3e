// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinElements.h"
#include "TElementRect.h"

#include <string>
#include <vector>

namespace tarvilo {

// The rectangle in words, width × height at left, top: "48 × 35 an 192, 34".
std::string RectText(const TElementRect& rect);

// What a pointer resting on the element's control or menu entry shows, one line each: its name
// and what it is on the device ("zoomin — Hineinzoomen"), the screens it stands on, its rectangle,
// then each finding about it.
std::string ElementToolTip(const TSkinElement& element, const TElementRect& rect,
                           const std::vector<std::string>& findings);

} // namespace tarvilo
