// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The longest side a picture may claim; larger ones are refused before they are decoded.
inline constexpr int MaxPictureSide = 4096;

// A picture read from a file, or why it could not be.
struct PictureFile
{
    QString path;  // as given: FileNameText() where the name is no UTF-8
    QImage image;  // null when the file could not be read
    QString error; // "„path“: reason" in German when image is null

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
