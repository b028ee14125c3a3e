// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutTool.h"

#include <iostream>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The argument in UTF-8, which the layout engine takes for names on every system.
std::string utf8(const wchar_t* argument)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, argument, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argument, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();
    return text;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    // The tool's texts are UTF-8, which a console shows only in this code page.
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(utf8(argv[i]));
    return tarvilo::RunLayoutTool(arguments, std::cout, std::cerr);
}
