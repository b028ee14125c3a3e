// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// Whether the content of a picture file of that format (as QImageReader::format() names it)
// ends before the data its own structure announces: a BMP shorter than its offset and rows (or
// whose run-length data has no end), a GIF whose first picture's blocks are cut, a JPEG without
// the end marker after its first scan, a PNG without its end chunk, an XBM with fewer bytes than
// its defined size needs, an icon shorter than its entries. Some readers fill such a picture
// from whatever memory held, so it is judged before decoding; other formats are left to their
// readers, as is content that is not of the format. Judged from the front only: content judged
// whole stays whole whatever follows it.
bool EndsTooEarly(QByteArrayView content, QByteArrayView format);
