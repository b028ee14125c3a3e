// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Screens.h"

#include <QRect>
#include <QSize>
#include <QString>

// The size of either screen of the device, in its pixels.
inline constexpr QSize DeviceScreenSize{tarvilo::ScreenWidth, tarvilo::ScreenHeight};

// How a picture of a whole screen comes onto the screen of the device.
struct ScreenFit
{
    enum class Kind {
        OneToOne, // the screen's size: pixel for pixel
        Reduced,  // a whole multiple of it: every factor × factor block gives one pixel
        Fitted,   // any other upright size: scaled into the screen, centred
        Refused   // empty or lying on its side
    };

    Kind kind = Kind::Refused;
    int factor = 1; // of Reduced
    QRect target;   // where on the screen the picture comes, unless Refused
};

// How a picture of that size comes onto the screen.
ScreenFit FitToScreen(QSize picture);

// What the status bar and the screen's tooltip say of a fitted picture ("Bild 300 × 400 px, auf
// 240 × 320 eingepasst"); empty for every other kind.
QString FitText(QSize picture, const ScreenFit& fit);
