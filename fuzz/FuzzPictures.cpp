// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for what the program itself decides about skin pictures, not what Qt's decoders
// do: which file of a folder is an element's picture, where a picture of any size comes on a
// screen, and whether a picture file is cut short. An input is four 32-bit little-endian numbers
// (a picture's width and height, twice), then file names, one a line; the whole input is also
// a picture file of each format. Every result is checked against properties that hold whatever
// the names, sizes and bytes are.

#include "gui/pictures/PictureCompleteness.h"
#include "gui/pictures/PictureMatch.h"
#include "gui/pictures/ScreenFit.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_pictures: %s\n", what);
        std::abort();
    }
}

std::int32_t numberAt(const std::uint8_t* data, std::size_t size, std::size_t index)
{
    std::uint32_t value = 0;
    if (size >= (index + 1) * 4)
        std::memcpy(&value, data + index * 4, 4);
    return static_cast<std::int32_t>(value);
}

// The place of the file's extension among PictureExtensions, or -1 where it is none of them.
int rankOf(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot <= 0)
        return -1;
    for (std::size_t i = 0; i < PictureExtensions.size(); ++i)
        if (QStringView(file).sliced(dot + 1).compare(PictureExtensions[i], Qt::CaseInsensitive) ==
            0)
            return int(i);
    return -1;
}

void checkFit(QSize size)
{
    const ScreenFit fit = FitToScreen(size);
    const QRect screen(QPoint(), DeviceScreenSize);
    if (size.isEmpty() || size.width() > size.height()) {
        check(fit.kind == ScreenFit::Kind::Refused, "an empty or landscape picture is taken");
        return;
    }
    check(fit.kind != ScreenFit::Kind::Refused, "an upright picture is refused");
    check(screen.contains(fit.target) && !fit.target.isEmpty(), "the target leaves the screen");
    // Centred, and filling the screen along at least one side.
    check(std::abs(fit.target.left() - (screen.width() - fit.target.right() - 1)) <= 1 &&
              std::abs(fit.target.top() - (screen.height() - fit.target.bottom() - 1)) <= 1,
          "the target is not centred");
    check(fit.target.width() == screen.width() || fit.target.height() == screen.height(),
          "the target fills neither side");
    if (fit.kind == ScreenFit::Kind::Fitted) {
        // The aspect ratio is kept to within the rounding of one side.
        const double wanted = double(size.width()) / size.height();
        const double low = double(fit.target.width() - 1) / (fit.target.height() + 1);
        const double high = double(fit.target.width() + 1) / std::max(fit.target.height() - 1, 1);
        check(low <= wanted + 1e-9 && wanted <= high + 1e-9, "the aspect ratio is lost");
        check(!FitText(size, fit).isEmpty(), "a fitted picture goes unmentioned");
    } else {
        check(fit.target == screen, "a whole multiple does not cover the screen");
        check(size == DeviceScreenSize * fit.factor, "the factor is not the picture's");
        check((fit.kind == ScreenFit::Kind::OneToOne) == (fit.factor == 1), "1:1 is no factor 1");
    }
}

// The bytes as a file of each format that may be cut short: judged from its front only, a file is
// never cut where a shorter front of it is whole.
void checkCompleteness(QByteArrayView file)
{
    for (const char* format : {"bmp", "gif", "jpeg", "png", "xbm", "ico"}) {
        const bool whole = !EndsTooEarly(file, format);
        for (const qsizetype front : {file.size() / 2, file.size() - 1})
            if (front >= 0 && !EndsTooEarly(file.first(front), format))
                check(whole, "a file is cut where a shorter front of it is whole");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < 2; ++i)
        checkFit(QSize(numberAt(data, size, 2 * i), numberAt(data, size, 2 * i + 1)));
    checkCompleteness(QByteArrayView(data, qsizetype(size)));

    const std::size_t skipped = std::min<std::size_t>(size, 16);
    const QStringList files =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + skipped, qsizetype(size - skipped))
            .split(u'\n');
    const std::vector<QString> names{QStringLiteral("zoomin"), QStringLiteral("route"),
                                     QStringLiteral("Pan"), QStringLiteral("zoomin.png")};
    const std::vector<PictureMatch> matches = MatchPictures(files, names);
    check(matches.size() == names.size(), "not one match for each name");

    // Every file with a picture's extension and a name's stem is chosen or passed over for that
    // name exactly once, the chosen one of the earliest extension.
    QHash<QString, int> expected;
    for (const QString& file : files) {
        const int rank = rankOf(file);
        if (rank < 0)
            continue;
        const QString stem = file.first(file.lastIndexOf(u'.')).toCaseFolded();
        for (const QString& name : names)
            if (name.toCaseFolded() == stem)
                ++expected[name + u'/' + file];
    }
    QHash<QString, int> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PictureMatch& match = matches[i];
        check(!match.file.isEmpty() || match.passedOver.isEmpty(), "files passed over for nothing");
        if (!match.file.isEmpty())
            ++found[names[i] + u'/' + match.file];
        for (const QString& other : match.passedOver) {
            ++found[names[i] + u'/' + other];
            check(rankOf(match.file) <= rankOf(other), "a later extension chosen");
        }
    }
    check(found == expected, "the files chosen and passed over are not the matching ones");

    // The order of the folder's listing does not matter.
    QStringList reversed = files;
    std::reverse(reversed.begin(), reversed.end());
    const std::vector<PictureMatch> again = MatchPictures(reversed, names);
    for (std::size_t i = 0; i < names.size(); ++i)
        check(again[i].file == matches[i].file && again[i].passedOver == matches[i].passedOver,
              "the choice depends on the listing's order");
    return 0;
}
