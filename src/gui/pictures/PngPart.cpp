// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PngPart.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

constexpr std::size_t SignatureBytes = 8;

// The content as libpng reads it, and the reason of a failure.
struct Source
{
    QByteArrayView content;
    qsizetype position = 0;
    QString error;
};

void readBytes(png_structp png, png_bytep into, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > png_size_t(source->content.size() - source->position))
        png_error(png, "Datei endet zu früh");
    std::memcpy(into, source->content.data() + source->position, count);
    source->position += qsizetype(count);
}

// libpng's own reasons are English; the caller says in German what failed.
[[noreturn]] void fail(png_structp png, png_const_charp message)
{
    static_cast<Source*>(png_get_error_ptr(png))->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// How the rows come out of libpng once it has the header.
struct Layout
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool transparent = false;
    int passes = 1;
    std::size_t rowBytes = 0;
};

// Reads the header and asks libpng for RGBA with 8 bits a channel, whatever the PNG holds. May
// longjmp() out: no object with a destructor lives here.
void readHeader(png_structp png, png_infop info, Layout& layout)
{
    png_set_sig_bytes(png, int(SignatureBytes));
    png_read_info(png, info);
    layout.width = png_get_image_width(png, info);
    layout.height = png_get_image_height(png, info);
    layout.transparent = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                         png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_scale_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    layout.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout.rowBytes = png_get_rowbytes(png, info);
}

// Decodes the rows into the picture: row by row to its last row where the PNG is not interlaced,
// else the whole PNG into whole (a row pointer for each of its rows), as every pass reaches every
// row. May longjmp() out: no object with a destructor lives here.
void readRows(png_structp png, const Layout& layout, QImage& picture, png_bytep row,
              png_bytepp whole)
{
    const std::size_t lineBytes = std::size_t(picture.width()) * 4;
    if (layout.passes == 1) {
        for (int y = 0; y < picture.height(); ++y) {
            png_read_row(png, row, nullptr);
            std::memcpy(picture.scanLine(y), row, lineBytes);
        }
        return;
    }
    png_read_image(png, whole);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), whole[y], lineBytes);
}

} // namespace

bool IsPng(QByteArrayView content)
{
    return content.size() >= qsizetype(SignatureBytes) &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(content.data()), 0, SignatureBytes) == 0;
}

QSize PngSize(QByteArrayView content)
{
    // The signature, the header's length and type, then its width and height.
    if (!IsPng(content) || content.size() < 24 || content.sliced(12, 4) != "IHDR")
        return {};
    const auto big32 = [&content](qsizetype at) {
        return quint32(quint8(content[at])) << 24 | quint32(quint8(content[at + 1])) << 16 |
               quint32(quint8(content[at + 2])) << 8 | quint32(quint8(content[at + 3]));
    };
    const quint32 width = big32(16);
    const quint32 height = big32(20);
    if (width > quint32(PNG_UINT_31_MAX) || height > quint32(PNG_UINT_31_MAX))
        return {};
    return QSize(int(width), int(height));
}

QImage ReadPngPart(QByteArrayView content, QSize keep, QString& error)
{
    Source source{.content = content, .position = qsizetype(SignatureBytes), .error = {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, &fail, &ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = QStringLiteral("kein Speicher");
        return {};
    }
    png_set_read_fn(png, &source, &readBytes);
    // The picture's own limits are judged before; libpng's would refuse sides beyond 1,000,000.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Everything that lives across a longjmp() is made before the setjmp() it returns to, and
    // what changes after it is volatile.
    Layout layout;
    QImage picture;
    std::vector<png_byte> rows;
    std::vector<png_bytep> whole;
    volatile bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        readHeader(png, info, layout);
        read = true;
    }
    if (read) {
        read = false;
        picture = QImage(int(std::min<png_uint_32>(layout.width, png_uint_32(keep.width()))),
                         int(std::min<png_uint_32>(layout.height, png_uint_32(keep.height()))),
                         layout.transparent ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        rows.resize(layout.rowBytes * (layout.passes == 1 ? 1 : layout.height));
        if (layout.passes != 1)
            for (png_uint_32 y = 0; y < layout.height; ++y)
                whole.push_back(rows.data() + y * layout.rowBytes);
        if (picture.isNull())
            source.error = QStringLiteral("kein Speicher");
        else if (setjmp(png_jmpbuf(png)) == 0) {
            readRows(png, layout, picture, rows.data(), whole.data());
            read = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        error = source.error;
        return {};
    }
    return picture;
}
