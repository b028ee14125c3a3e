// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinElements.h"

#include <string_view>

namespace tarvilo {

// What the element is on the device, in a few German words, e.g. "Hineinzoomen" for "zoomin".
std::string_view ElementDescription(const TSkinElement& element);

} // namespace tarvilo
