// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureFile.h"

#include "gui/files/FileNameBytes.h"

#include <QBuffer>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A picture file beyond this size is refused unread, whatever it claims.
constexpr qint64 MaxFileBytes = 256LL << 20;

QString quoted(const QString& path)
{
    return QStringLiteral("„%1“").arg(path);
}

QString errorText(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("nicht gefunden");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Leserechte");
    case ELOOP:
        return QStringLiteral("symbolische Verknüpfungen im Kreis");
    case EISDIR:
        return QStringLiteral("ist ein Ordner, kein Bild");
    default:
        return QStringLiteral("nicht lesbar (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The whole content of the file, or the reason it cannot be had.
std::optional<QByteArray> readAll(const QByteArray& name, QString& reason)
{
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        reason = errorText(errno);
        return std::nullopt;
    }
    QByteArray content;
    struct stat status
    {};
    if (::fstat(file, &status) != 0)
        reason = errorText(errno);
    else if (S_ISDIR(status.st_mode))
        reason = errorText(EISDIR);
    else if (!S_ISREG(status.st_mode))
        reason = QStringLiteral("keine gewöhnliche Datei");
    else if (status.st_size == 0)
        reason = QStringLiteral("leere Datei");
    else if (status.st_size > MaxFileBytes)
        reason = QStringLiteral("zu groß (%1 MB)").arg(status.st_size >> 20);
    if (reason.isEmpty()) {
        content.resize(qsizetype(status.st_size));
        qsizetype done = 0;
        while (done < content.size()) {
            const ssize_t got =
                ::read(file, content.data() + done, std::size_t(content.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                reason = got < 0 ? errorText(errno) : QStringLiteral("beim Lesen gekürzt");
                break;
            }
            done += got;
        }
    }
    ::close(file);
    if (!reason.isEmpty())
        return std::nullopt;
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

PictureFile ReadPicture(const QString& path)
{
    PictureFile picture;
    picture.path = path;
    QString reason;
    if (const std::optional<QByteArray> content = readAll(FileNameBytes(path), reason))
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
        listing.error =
            QStringLiteral("Ordner %1: %2").arg(quoted(folder), errorText(error.value()));
    return listing;
}

QString FileNameOf(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}
