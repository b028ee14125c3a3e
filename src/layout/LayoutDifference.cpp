// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutDifference.h"

namespace tarvilo {

// Walks the stored elements in file order and keeps a pointer to each one whose current rectangle
// differs between the two layouts, so equal layouts give an empty vector.
std::vector<const TSkinElement*> DifferingElements(const ControlRects& one,
                                                   const ControlRects& other)
{
    std::vector<const TSkinElement*> differing;
    for (const TSkinElement* element : FileOrder()) {
        if (CurrentRect(one, *element) != CurrentRect(other, *element))
            differing.push_back(element);
    }
    return differing;
}

} // namespace tarvilo
