// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class TForm1;

inline constexpr int MaxRenderScale = 8;

// The window's two screen panels exactly as it shows them, the schematic screen on the left and
// the map screen on the right with nothing between them, each pixel enlarged to scale × scale
// sharp pixels; the window need not be shown. scale is clamped to 1 … MaxRenderScale.
QImage RenderPreviews(TForm1& form, int scale);
