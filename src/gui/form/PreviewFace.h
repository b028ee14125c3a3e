// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PreviewControl.h"

#include <QStringView>
#include <array>

// How one preview control looks. A control with an image is an image button; any other control is
// a button with a black face that shows its glyph or, without one, its caption in white bold.
struct PreviewFace
{
    struct CaptionFont
    {
        QStringView family{};
        int pixelSize = 0;
    };

    tarvilo::PreviewControl control{};
    QStringView spokenName{}; // for assistive technology, where no element names the control
    QStringView glyph{};      // picture name, centred on the face
    QStringView image{};      // picture name of an image button
    QStringView caption{};    // shown when there is neither glyph nor image
    CaptionFont font{};
    bool stretched = false;   // image scaled to the whole rectangle, else shown at its own size
    bool transparent = false; // image's pure white lets what lies beneath show through
};

// The controls of the schematic screen, lowest first: a later control covers an earlier one.
extern const std::array<PreviewFace, 11> SchematicStack;

// The controls of the map screen, lowest first.
extern const std::array<PreviewFace, 16> MapStack;
