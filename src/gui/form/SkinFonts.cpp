// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/SkinFonts.h"

#include <QString>

void InstallFontSubstitutes()
{
    // Liberation Sans has Arial's metrics, so the captions keep their design widths; the OCR
    // face's look comes closest to a bold monospaced face.
    QFont::insertSubstitution(WindowFontFamily.toString(), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(ArialFamily.toString(), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(OcrFamily.toString(), QStringLiteral("DejaVu Sans Mono"));
}

QFont PixelFont(QStringView family, int pixelSize, QFont::Weight weight)
{
    // The stand-in by name: for a family that is not installed, fontconfig would first be asked
    // for its fallbacks, a costly search whose result Qt then passes over for the substitute.
    QFont font(QFont::substitute(family.toString()));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
