// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/pictures/SkinPictures.h"

#include <QImage>

// The element's picture as it is drawn: a picture with transparency of its own keeps it; in any
// other, every pixel of the colour that the rule names becomes transparent (for BottomLeft the
// colour of the bottom-left pixel, as bitmap buttons take it).
QImage ElementFace(const QImage& picture, TransparentColour rule);

// The screen's background as drawn: the built-in background with the picture as fitted into the
// screen (PictureUse::Screen) centred over it at that opacity (percent).
QImage ScreenBackground(const QImage& builtIn, const QImage& fitted, int opacity);
