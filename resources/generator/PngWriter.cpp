// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngWriter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <png.h>
#include <vector>

namespace {

// Turns a QImage into a PNG through libpng in one pass: it settles palette or direct colour, depth
// and alpha, writes the header and palette, then packs and writes the rows from top to bottom. The
// depth and alpha flag put in the header also steer the packing, so the two must change together.
// libpng requires that its error handler never returns; ending the process here meets that without
// a setjmp in the writer.
[[noreturn]] void failWriting(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "PNG writing failed: %s\n", message);
    std::exit(EXIT_FAILURE);
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads each pixel as a QRgb, so the image must be in a 32-bit format; the caller converts it
// first.
bool isOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// One row of the image in the layout libpng expects for the chosen colour type and depth.
std::vector<png_byte> packRow(const QImage& image, int y, int bitDepth, bool withAlpha)
{
    std::vector<png_byte> row;
    if (image.format() == QImage::Format_Indexed8) {
        const uchar* line = image.constScanLine(y);
        if (bitDepth == 4) {
            // Two pixels share a byte, the left one in the high half: indexes 3 and 10 become
            // 0x3A. The size rounds up, so 5 pixels take 3 bytes, and the zero fill is needed
            // because the halves are ORed in. Indexes must stay below 16.
            row.assign(static_cast<std::size_t>((image.width() + 1) / 2), 0);
            for (int x = 0; x < image.width(); ++x)
                row[static_cast<std::size_t>(x / 2)] |=
                    static_cast<png_byte>(x % 2 == 0 ? line[x] << 4 : line[x]);
        } else {
            // Takes the width only, because QImage pads its scan lines to a multiple of four
            // bytes.
            row.assign(line, line + image.width());
        }
        return row;
    }
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        row.push_back(static_cast<png_byte>(qRed(line[x])));
        row.push_back(static_cast<png_byte>(qGreen(line[x])));
        row.push_back(static_cast<png_byte>(qBlue(line[x])));
        if (withAlpha)
            row.push_back(static_cast<png_byte>(qAlpha(line[x])));
    }
    return row;
}

} // namespace

bool writePng(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    const bool indexed = image.format() == QImage::Format_Indexed8;
    // PNG stores colours not multiplied by alpha, so a premultiplied image has to be converted
    // before its bytes are used.
    const QImage source = indexed ? image : image.convertToFormat(QImage::Format_ARGB32);
    const bool withAlpha = !indexed && !isOpaque(source);
    const std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(path.toLocal8Bit().constData(), "wb"));
    if (!file)
        return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failWriting, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file.get());

    const int bitDepth = indexed && source.colorCount() <= 16 ? 4 : 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(source.width()),
                 static_cast<png_uint_32>(source.height()), bitDepth,
                 indexed     ? PNG_COLOR_TYPE_PALETTE
                 : withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA
                             : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (QRgb colour : source.colorTable())
        palette.push_back({static_cast<png_byte>(qRed(colour)),
                           static_cast<png_byte>(qGreen(colour)),
                           static_cast<png_byte>(qBlue(colour))});
    if (indexed)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));

    png_write_info(png, info);
    // The temporary row lives until the end of the whole statement, so its data outlasts the call.
    for (int y = 0; y < source.height(); ++y)
        png_write_row(png, packRow(source, y, bitDepth, withAlpha).data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
