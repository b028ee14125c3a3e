// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureFile.h"

#include "gui/files/FileNameBytes.h"
#include "gui/pictures/PictureCompleteness.h"
#include "gui/pictures/PngPart.h"
#include "gui/pictures/ScreenFit.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace {

// A picture file beyond this size is refused unread, whatever it claims.
constexpr std::uintmax_t MaxFileBytes = 256U << 20;

QString quoted(const QString& path)
{
    return QStringLiteral("„%1“").arg(path);
}

QString errorText(const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return QStringLiteral("nicht gefunden");
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return QStringLiteral("keine Leserechte");
    if (error == std::errc::too_many_symbolic_link_levels)
        return QStringLiteral("symbolische Verknüpfungen im Kreis");
    return QStringLiteral("nicht lesbar (%1)").arg(QString::fromLocal8Bit(error.message()));
}

// The whole content of the file, or the reason it cannot be had. Only a regular file is opened:
// a pipe or a device could keep the reading waiting.
std::optional<QByteArray> readAll(const std::filesystem::path& path, QString& reason)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    std::uintmax_t size = 0;
    if (!error && std::filesystem::is_regular_file(status))
        size = std::filesystem::file_size(path, error);
    if (error)
        reason = errorText(error);
    else if (std::filesystem::is_directory(status))
        reason = QStringLiteral("ist ein Ordner, kein Bild");
    else if (!std::filesystem::is_regular_file(status))
        reason = QStringLiteral("keine gewöhnliche Datei");
    else if (size == 0)
        reason = QStringLiteral("leere Datei");
    else if (size > MaxFileBytes)
        reason = QStringLiteral("zu groß (%1 MB)").arg(size >> 20);
    if (!reason.isEmpty())
        return std::nullopt;
    QByteArray content(qsizetype(size), Qt::Uninitialized);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(content.data(), std::streamsize(size))) {
        reason =
            file.is_open() ? QStringLiteral("beim Lesen gekürzt") : QStringLiteral("nicht lesbar");
        return std::nullopt;
    }
    return content;
}

bool tooLarge(QSize size)
{
    return size.width() > MaxPictureSide || size.height() > MaxPictureSide;
}

QString tooLargeText(QSize size)
{
    return QStringLiteral("zu groß (%1 × %2 px, höchstens %3 × %3)")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPictureSide);
}

QString lyingText(QSize size)
{
    return QStringLiteral("%1 × %2 px liegt quer; die Bildschirme stehen hochkant (%3 × %4)")
        .arg(size.width())
        .arg(size.height())
        .arg(DeviceScreenSize.width())
        .arg(DeviceScreenSize.height());
}

QString cutText(const QString& reason)
{
    return QStringLiteral("beschädigt oder unvollständig (%1)").arg(reason);
}

QString cutShortText()
{
    return cutText(QStringLiteral("die Datei endet vor dem Ende ihrer Bilddaten"));
}

// Why a picture of that size cannot serve that use, or nothing.
QString unfitFor(QSize size, PictureUse use)
{
    if (tooLarge(size))
        return tooLargeText(size);
    if (use == PictureUse::Screen && FitToScreen(size).kind == ScreenFit::Kind::Refused)
        return lyingText(size);
    return {};
}

// The picture with every pixel of that factor × factor block's top-left pixel: exactly the
// smaller picture where the blocks are uniform, as a screenshot at a device pixel ratio is.
QImage reduced(const QImage& picture, int factor)
{
    QImage result(picture.size() / factor,
                  picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            to[x] = picture.pixel(x * factor, y * factor);
    }
    return result;
}

// What of the whole picture is kept for that use, in 8 bits a channel: an element shows at most
// the screen's size from its picture's top-left corner, a screen its picture fitted into it
// (ScreenFit).
QImage keptPart(const QImage& whole, PictureUse use)
{
    const auto eightBits = [](const QImage& picture) {
        return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    };
    if (use == PictureUse::Element)
        return eightBits(whole.copy(QRect(QPoint(), whole.size().boundedTo(DeviceScreenSize))));
    const ScreenFit fit = FitToScreen(whole.size());
    if (fit.kind == ScreenFit::Kind::Reduced)
        return reduced(whole, fit.factor);
    if (fit.kind == ScreenFit::Kind::Fitted)
        return eightBits(whole).scaled(fit.target.size(), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    return eightBits(whole);
}

// A PNG, read by libpng so that only the rows kept are decoded.
QString decodePng(QByteArrayView content, PictureUse use, PictureFile& picture)
{
    if (EndsTooEarly(content, "png"))
        return cutShortText();
    picture.size = PngSize(content);
    if (!picture.size.isValid())
        return cutText(QStringLiteral("ohne Kopf"));
    if (QString unfit = unfitFor(picture.size, use); !unfit.isEmpty())
        return unfit;
    QString error;
    const QImage part =
        ReadPngPart(content, use == PictureUse::Element ? DeviceScreenSize : picture.size, error);
    if (part.isNull())
        return cutText(error);
    picture.image = keptPart(part, use);
    return {};
}

// Any other format, read by Qt's reader of it.
QString decodeOther(const QByteArray& content, PictureUse use, PictureFile& picture)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return QStringLiteral("kein Bild in einem bekannten Format");
    // Before the reader parses more than the signature: a cut header may fail its parsing.
    if (EndsTooEarly(content, reader.format()))
        return cutShortText();
    const QSize claimed = reader.size();
    if (claimed.isValid())
        if (QString unfit = unfitFor(claimed, use); !unfit.isEmpty())
            return unfit;
    // Of an element's picture, a reader that can decodes only the part kept.
    if (use == PictureUse::Element && claimed.isValid() &&
        reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(QRect(QPoint(), claimed.boundedTo(DeviceScreenSize)));
    // A reader that leaves pixels unset (a run-length bitmap may skip some) fills the picture
    // it is given where it fits, so they are zero, not whatever the memory held before.
    QImage whole;
    if (!claimed.isEmpty() && reader.clipRect().isNull() &&
        reader.imageFormat() != QImage::Format_Invalid) {
        whole = QImage(claimed, reader.imageFormat());
        whole.fill(0);
    }
    if (!reader.read(&whole))
        return cutText(reader.errorString());
    picture.size = reader.clipRect().isNull() ? whole.size() : claimed;
    // A format that tells no size before decoding is judged after it.
    if (QString unfit = unfitFor(picture.size, use); !unfit.isEmpty())
        return unfit;
    picture.image = keptPart(whole, use);
    return {};
}

} // namespace

FileStamp StampOf(const QString& path)
{
    std::error_code error;
    const std::filesystem::path file = FileNameBytes(path).toStdString();
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error)
        return {};
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    stamp.exists = true;
    stamp.modified = modified.time_since_epoch().count();
    return stamp;
}

PictureFile ReadPicture(const QString& path, PictureUse use)
{
    PictureFile picture;
    picture.path = path;
    // Taken before the content: a change while it is read then differs from it.
    picture.stamp = StampOf(path);
    QString reason;
    if (const std::optional<QByteArray> content =
            readAll(FileNameBytes(path).toStdString(), reason))
        reason = IsPng(*content) ? decodePng(*content, use, picture)
                                 : decodeOther(*content, use, picture);
    if (!reason.isEmpty()) {
        picture.image = QImage();
        picture.error = quoted(path) + QStringLiteral(": ") + reason;
    }
    return picture;
}

FolderListing ListFolder(const QString& folder)
{
    FolderListing listing;
    std::error_code error;
    const std::filesystem::path path = FileNameBytes(folder).toStdString();
    if (const std::filesystem::file_status status = std::filesystem::status(path, error);
        !error && !std::filesystem::is_directory(status)) {
        listing.error = QStringLiteral("Ordner %1: ist kein Ordner").arg(quoted(folder));
        return listing;
    }
    std::filesystem::directory_iterator entries(path, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().native();
        listing.names << FileNameText(QByteArrayView(name.data(), qsizetype(name.size())));
    }
    if (error)
        listing.error = QStringLiteral("Ordner %1: %2").arg(quoted(folder), errorText(error));
    return listing;
}

QString FileNameOf(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}
