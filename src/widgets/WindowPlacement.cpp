// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>

bool PlacesOwnWindows()
{
    // Qt's Wayland plugins are "wayland" and "wayland-egl".
    return !QGuiApplication::platformName().startsWith(u"wayland");
}
