// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <vector>

// The extensions of the files that may be an element's picture, in the order in which one is
// preferred where several files carry the element's name.
inline constexpr std::array<QStringView, 5> PictureExtensions{u"png", u"bmp", u"gif", u"jpg",
                                                              u"jpeg"};

// The file a folder holds for one element: the one chosen, empty when none, and the further files
// of the element's name that lost to it.
struct PictureMatch
{
    QString file;
    QStringList passedOver;
};

// For each of the names (sections), the file among fileNames (names within one folder, no paths)
// whose name without its extension equals it ignoring case, with an extension of
// PictureExtensions in any case; where several do, the one of the earliest extension, then the
// first by name.
std::vector<PictureMatch> MatchPictures(const QStringList& fileNames,
                                        const std::vector<QString>& names);
