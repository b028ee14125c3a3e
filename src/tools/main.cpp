// SPDX-License-Identifier: GPL-3.0-or-later
#include "LayoutTool.h"

#include <iostream>
#include <vector>

// Passes the arguments, without the program name, to the layout tool and returns its status.
int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tarvilo::RunLayoutTool(arguments, std::cout, std::cerr);
}
