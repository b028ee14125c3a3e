// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureMatch.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace {

// The place of the name's extension in PictureExtensions, or -1.
int extensionRank(QStringView extension)
{
    for (std::size_t i = 0; i < PictureExtensions.size(); ++i) {
        if (extension.compare(PictureExtensions[i], Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Looks each file up by its case-folded stem in a hash of the names, collects the hits for each
// name and picks the best after sorting. For the name zoomin, "Zoomin.PNG" (rank 0) is chosen and
// "zoomin.jpg" (rank 3) goes to passedOver. Results stand at the index of their name, which
// SkinPictures::loadFolder() uses as the key.
std::vector<PictureMatch> MatchPictures(const QStringList& fileNames,
                                        const std::vector<QString>& names)
{
    QHash<QString, std::size_t> byName;
    for (std::size_t i = 0; i < names.size(); ++i)
        byName.insert(names[i].toCaseFolded(), i);
    std::vector<std::vector<std::pair<int, QString>>> candidates(names.size());
    for (const QString& file : fileNames) {
        const qsizetype dot = file.lastIndexOf(u'.');
        // -1 means there is no dot, and 0, as in ".png", leaves no name before it.
        if (dot <= 0)
            continue;
        const int rank = extensionRank(QStringView(file).sliced(dot + 1));
        if (rank < 0)
            continue;
        const auto found = byName.constFind(file.first(dot).toCaseFolded());
        if (found != byName.cend())
            candidates[*found].emplace_back(rank, file);
    }
    std::vector<PictureMatch> matches(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Pairs compare by rank and then by file name, so the choice does not depend on the order
        // of fileNames.
        std::ranges::sort(candidates[i]);
        for (const auto& [rank, file] : candidates[i]) {
            if (matches[i].file.isEmpty())
                matches[i].file = file;
            else
                matches[i].passedOver << file;
        }
    }
    return matches;
}
