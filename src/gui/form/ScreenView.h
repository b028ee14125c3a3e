// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PixelPicture;
class QWidget;

// One screen of the window: its panel and the background picture on it, one of the panel's
// children.
struct ScreenView
{
    QWidget* panel = nullptr;
    PixelPicture* background = nullptr;
};
