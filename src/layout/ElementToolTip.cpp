// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElementToolTip.h"

#include "ElementDescription.h"
#include "Screens.h"

namespace tarvilo {

std::string RectText(const TElementRect& rect)
{
    return std::to_string(rect.Width) + " × " + std::to_string(rect.Height) + " an " +
           std::to_string(rect.Left) + ", " + std::to_string(rect.Top);
}

std::string ElementToolTip(const TSkinElement& element, const TElementRect& rect,
                           const std::vector<std::string>& findings)
{
    // The description comes as a string_view, which has to become a std::string before + can join
    // it.
    std::string text = std::string(element.Section) + " — " +
                       std::string(ElementDescription(element)) + '\n' + ElementScreens(element) +
                       '\n' + RectText(rect);
    // Each finding brings its line break in front, so no break is left over after the last one.
    for (const std::string& finding : findings)
        text += '\n' + finding;
    return text;
}

} // namespace tarvilo
