// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvilo {

// Which colour of an element's picture without transparency of its own lets the screen show
// through.
enum class ProjectTransparency { None, White, Magenta, BottomLeft };

// A guide across the screens: upright at an x coordinate, or across at a y coordinate.
struct ProjectGuide
{
    bool upright = false;
    std::int32_t position = 0;

    bool operator==(const ProjectGuide&) const = default;
};

// A skin's working set as the designer set it up, never the layout's values: the files it was
// made from and how the window shows them. File names are the system's bytes (not necessarily
// UTF-8), absolute; an empty name stands for none.
struct Project
{
    std::string layoutFile{};
    std::string picturesFolder{};
    std::string mapPicture{};
    std::string schematicPicture{};
    std::string comparedFile{};
    ProjectTransparency transparentColour = ProjectTransparency::None;
    int opacity = 100; // percent of the screen pictures over the built-in backgrounds, 0 to 100
    bool outlines = false;
    std::optional<double> deviceDiagonal{}; // inches, one of DeviceDiagonals
    bool table = false;
    bool statusBar = false;
    bool findings = true;
    bool defaults = false;
    int zoom = 1; // the previews' factor, 1 or more
    bool rulers = false;
    bool guidesShown = true;
    std::vector<ProjectGuide> guides{};

    bool operator==(const Project&) const = default;
};

} // namespace tarvilo
