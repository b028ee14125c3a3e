// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ini/IniAsked.h"

namespace tarvilo::ini {

// Searches the result built so far for each assignment, so the time grows with the square of the
// count; an empty input gives an empty result.
std::vector<IniAssignment> collapsed(std::span<const IniAssignment> assignments)
{
    std::vector<IniAssignment> result;
    for (const auto& assignment : assignments) {
        auto same = std::find_if(result.begin(), result.end(), [&](const IniAssignment& a) {
            return sameName<char>(a.section, assignment.section) &&
                   sameName<char>(a.key, assignment.key);
        });
        // With a=1, b=2, a=3 in one section, the third overwrites the first's value, giving a=3,
        // b=2.
        if (same == result.end())
            result.push_back(assignment);
        else
            same->value = assignment.value;
    }
    return result;
}

} // namespace tarvilo::ini
