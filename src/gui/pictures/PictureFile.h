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

// What a picture is shown as, which decides how much of it is kept.
enum class PictureUse {
    Element, // on an element, from its top-left corner: at most the screen's size of it shows
    Screen   // under a screen, fitted into it (ScreenFit)
};

// A picture read from a file, or why it could not be.
struct PictureFile
{
    QString path;    // as given: FileNameText() where the name is no UTF-8
    QImage image;    // what of it can be shown, 8 bits a channel; null when it could not be read
    QSize size;      // the whole picture's, where it was read
    QString error;   // "„path“: reason" in German when image is null
    FileStamp stamp; // of the file as it was read

    bool isRead() const { return !image.isNull(); }
};

// Reads the whole file into memory and closes it, then decodes what of the picture in it the use
// shows, as far as its format allows no more: a file that is missing, no regular file, empty,
// not a picture, corrupt or truncated, whose picture claims a side beyond MaxPictureSide (judged
// from its header alone where it has one), or of a screen that lies on its side, gives the
// reason instead.
PictureFile ReadPicture(const QString& path, PictureUse use);

// The names of the entries of the folder, with an error in German instead when it cannot be
// listed or is no folder; names that are no UTF-8 as FileNameText() gives them.
struct FolderListing
{
    QStringList names;
    QString error;
};
FolderListing ListFolder(const QString& folder);

// The file's name without its folder.
QString FileNameOf(const QString& path);
