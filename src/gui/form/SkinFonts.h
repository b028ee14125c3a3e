// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringView>

// The Windows faces the window is designed with. Debian has none of them; InstallFontSubstitutes()
// maps each to the nearest face that it does have.
inline constexpr QStringView WindowFontFamily = u"MS Sans Serif";
inline constexpr QStringView ArialFamily = u"Arial";
inline constexpr QStringView OcrFamily = u"OCR A Extended";

// Registers the stand-in faces for the three families above; calling it again changes nothing.
void InstallFontSubstitutes();

// The family at the size in pixels (not points, so the design does not depend on the screen's
// pixel density) and the weight given.
QFont PixelFont(QStringView family, int pixelSize, QFont::Weight weight = QFont::Normal);
