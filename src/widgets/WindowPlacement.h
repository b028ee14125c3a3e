// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// True where the program places its own windows on the screen. Under Wayland only the compositor
// places windows: it neither tells a client where a window stands nor lets it move one.
bool PlacesOwnWindows();
