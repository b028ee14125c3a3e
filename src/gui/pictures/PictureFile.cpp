// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureFile.h"

#include "gui/files/FileNameBytes.h"
#include "gui/pictures/PictureCompleteness.h"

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

QString decode(const QByteArray& content, QImage& image)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return QStringLiteral("kein Bild in einem bekannten Format");
    // Before the reader parses more than the signature: a cut header may fail its parsing.
    if (EndsTooEarly(content, reader.format()))
        return QStringLiteral("beschädigt oder unvollständig (die Datei endet vor dem Ende "
                              "ihrer Bilddaten)");
    const QSize claimed = reader.size();
    const auto tooLarge = [](QSize size) {
        return size.width() > MaxPictureSide || size.height() > MaxPictureSide;
    };
    const auto tooLargeText = [](QSize size) {
        return QStringLiteral("zu groß (%1 × %2 px, höchstens %3 × %3)")
            .arg(size.width())
            .arg(size.height())
            .arg(MaxPictureSide);
    };
    if (tooLarge(claimed))
        return tooLargeText(claimed);
    // A reader that leaves pixels unset (a run-length bitmap may skip some) fills the picture
    // it is given where it fits, so they are zero, not whatever the memory held before.
    if (!claimed.isEmpty() && reader.imageFormat() != QImage::Format_Invalid) {
        image = QImage(claimed, reader.imageFormat());
        image.fill(0);
    }
    if (!reader.read(&image)) {
        image = QImage();
        return QStringLiteral("beschädigt oder unvollständig (%1)").arg(reader.errorString());
    }
    // A format that tells no size before decoding is judged after it.
    if (tooLarge(image.size())) {
        const QSize size = image.size();
        image = QImage();
        return tooLargeText(size);
    }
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

PictureFile ReadPicture(const QString& path)
{
    PictureFile picture;
    picture.path = path;
    // Taken before the content: a change while it is read then differs from it.
    picture.stamp = StampOf(path);
    QString reason;
    if (const std::optional<QByteArray> content =
            readAll(FileNameBytes(path).toStdString(), reason))
        reason = decode(*content, picture.image);
    if (!reason.isEmpty())
        picture.error = quoted(path) + QStringLiteral(": ") + reason;
    return picture;
}

FolderListing ListFolder(const QString& folder)
{
    FolderListing listing;
    std::error_code error;
    std::filesystem::directory_iterator entries(FileNameBytes(folder).toStdString(), error);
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
