// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureTexts.h"

#include "gui/pictures/SkinPictures.h"
#include "layout/SkinElements.h"

// Builds the German texts about an element's picture from the record that SkinPictures holds for
// it. A missing picture gives an empty string, and one that is not read gives its error, which is
// empty while reading goes on. The finding about sizes is made for pictures that have been read,
// as the others have no size to compare.
QString PictureLine(const SkinPictures& pictures, std::size_t index)
{
    const PictureFile* picture = pictures.elementPicture(index);
    if (!picture)
        return {};
    if (!picture->isRead())
        return PictureErrorLine(*picture);
    return QStringLiteral("Bild: %1, %2 × %3 px")
        .arg(FileNameOf(picture->path))
        .arg(picture->size.width())
        .arg(picture->size.height());
}

QString PictureErrorLine(const PictureFile& picture)
{
    return picture.error.isEmpty() ? QString() : QStringLiteral("Bild ") + picture.error;
}

QString PictureSizeFinding(const SkinPictures& pictures, const tarvilo::ControlRects& layout,
                           std::size_t index)
{
    const PictureFile* picture = pictures.elementPicture(index);
    if (!picture || !picture->isRead())
        return {};
    const tarvilo::TElementRect rect = tarvilo::CurrentRect(layout, tarvilo::SkinElements[index]);
    // Both sides have to match: a picture of 40 × 35 px in a rectangle of 48 × 35 is reported.
    if (picture->size.width() == rect.Width && picture->size.height() == rect.Height)
        return {};
    return QStringLiteral("Bild %1 × %2 px, Element %3 × %4 px")
        .arg(picture->size.width())
        .arg(picture->size.height())
        .arg(rect.Width)
        .arg(rect.Height);
}
