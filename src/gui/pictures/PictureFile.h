// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

// The longest side a picture may claim; larger ones are refused before they are decoded.
inline constexpr int MaxPictureSide = 4096;

// What a file was like at one moment: a file saved anew, renamed away or back differs in one of
// these.
struct FileStamp
{
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // in the file system's own ticks

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file now; one that is missing or cannot be asked has exists false.
FileStamp StampOf(const QString& path);

// A picture read from a file, or why it could not be.
struct PictureFile
{
    QString path;    // as given: FileNameText() where the name is no UTF-8
    QImage image;    // null when the file could not be read
    QString error;   // "„path“: reason" in German when image is null
    FileStamp stamp; // of the file as it was read

    bool isRead() const { return !image.isNull(); }
};

// Reads the whole file into memory and closes it, then decodes the picture in it: a file that is
// missing, no regular file, empty, not a picture, corrupt or truncated, or whose picture claims a
// side beyond MaxPictureSide (judged from its header alone) gives the reason instead.
PictureFile ReadPicture(const QString& path);

// The names of the entries of the folder, with an error in German instead when it cannot be
// listed; names that are no UTF-8 as FileNameText() gives them.
struct FolderListing
{
    QStringList names;
    QString error;
};
FolderListing ListFolder(const QString& folder);

// The file's name without its folder.
QString FileNameOf(const QString& path);
