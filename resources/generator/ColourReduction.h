// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Returns image as an indexed image with at most maxColours colours (1 to 256). A picture that
// already uses no more colours keeps every colour exactly; otherwise the colours are split by
// median cut and each group is represented by its most frequent colour, so that the large flat
// areas of a drawing keep their exact colour while antialiased edges lose a little precision.
// Returns a null image when image is null or maxColours lies outside 1 to 256.
QImage reduceColours(const QImage& image, int maxColours);
