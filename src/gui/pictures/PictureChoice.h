// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Which colour of a picture without transparency of its own lets what lies beneath show through.
enum class TransparentColour { None, White, Magenta, BottomLeft };

// The skin pictures to show from the start and how, as the command line names them: empty names
// choose none.
struct PictureChoice
{
    QString folder;
    QString mapPicture;
    QString schematicPicture;
    bool outlines = false;
    TransparentColour transparentColour = TransparentColour::None;
};
