// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlRects.h"
#include "SkinElements.h"

#include <vector>

namespace tarvilo {

// The stored elements, in file order, whose rectangle in one layout is not the one in the other:
// what tells two layout files apart, since the file holds nothing else of them.
std::vector<const TSkinElement*> DifferingElements(const ControlRects& one,
                                                   const ControlRects& other);

} // namespace tarvilo
