// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourReduction.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// Reduces an image to an indexed one with a limited palette. The distinct colours are counted
// first; if they fit, they become the palette as they are, otherwise median cut divides them into
// boxes and takes one colour from each. The boxes only choose the palette: pixels are then mapped
// to the nearest entry, whichever box their colour was in.
struct ColourCount
{
    QRgb rgb;
    qsizetype pixels;
};

using Channel = int (*)(QRgb);
constexpr std::array<Channel, 3> channels{qRed, qGreen, qBlue};

// A group of distinct colours that will share one palette entry.
struct Box
{
    // A view into the vector from countColours, which must stay alive and keep its size while
    // boxes exist. Sorting a box reorders its own part of that vector.
    std::span<ColourCount> colours;

    qsizetype pixels() const
    {
        qsizetype sum = 0;
        for (const ColourCount& c : colours)
            sum += c.pixels;
        return sum;
    }

    // The channel along which the colours spread most, and how far they spread.
    std::pair<Channel, int> widestChannel() const
    {
        // Starting at -1 lets a range of 0 win, so a channel is chosen even for a single colour.
        std::pair<Channel, int> widest{channels[0], -1};
        for (Channel channel : channels) {
            const auto [low, high] = std::ranges::minmax(
                colours, {}, [channel](const ColourCount& c) { return channel(c.rgb); });
            const int range = channel(high.rgb) - channel(low.rgb);
            if (range > widest.second)
                widest = {channel, range};
        }
        return widest;
    }

    // Picks a colour that occurs in the image, not an average.
    QRgb mostFrequent() const { return std::ranges::max(colours, {}, &ColourCount::pixels).rgb; }
};

std::vector<ColourCount> countColours(const QImage& image)
{
    QHash<QRgb, qsizetype> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Forces the top byte to opaque so that pixels differing only there count as one colour.
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    std::vector<ColourCount> colours;
    colours.reserve(static_cast<std::size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    return colours;
}

// Splits the box at the pixel-weighted median of its widest channel; both halves keep at least
// one colour.
std::pair<Box, Box> split(Box box)
{
    const Channel channel = box.widestChannel().first;
    std::ranges::sort(box.colours, {}, [channel](const ColourCount& c) { return channel(c.rgb); });
    const qsizetype half = box.pixels() / 2;
    qsizetype seen = 0;
    std::size_t cut = 1;
    // Counts of 5, 1, 1, 1 have half 4 and cut after the first colour. Counts of 1, 1, 1, 5 never
    // reach 4 in the loop, which ends at 3 and leaves one colour for the second half.
    for (; cut < box.colours.size() - 1; ++cut) {
        seen += box.colours[cut - 1].pixels;
        if (seen >= half)
            break;
    }
    return {Box{box.colours.first(cut)}, Box{box.colours.subspan(cut)}};
}

QList<QRgb> medianCut(std::vector<ColourCount>& colours, int maxColours)
{
    std::vector<Box> boxes{Box{colours}};
    while (boxes.size() < static_cast<std::size_t>(maxColours)) {
        // The most visible spread goes first: wide colour range over many pixels.
        auto worst = std::ranges::max_element(boxes, {}, [](const Box& b) {
            // The added 1 keeps the pixel count in play when the range is 0, and -1 ranks single
            // colours below every box that can be split.
            return b.colours.size() < 2 ? -1 : b.pixels() * (b.widestChannel().second + 1);
        });
        if (worst->colours.size() < 2)
            break;
        const auto [first, second] = split(*worst);
        *worst = first;
        // Appending may move the boxes and invalidate worst, so the first half is stored before
        // this.
        boxes.push_back(second);
    }
    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette.append(box.mostFrequent());
    return palette;
}

} // namespace

QImage reduceColours(const QImage& image, int maxColours)
{
    // An 8-bit index reaches at most 256 palette entries; other limits and null images give a null
    // image.
    if (image.isNull() || maxColours < 1 || maxColours > 256)
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<ColourCount> colours = countColours(rgb);
    QList<QRgb> palette;
    if (colours.size() <= static_cast<std::size_t>(maxColours)) {
        for (const ColourCount& c : colours)
            palette.append(c.rgb);
    } else {
        palette = medianCut(colours, maxColours);
    }
    // Nearest-colour mapping without dithering keeps flat areas flat.
    return rgb.convertToFormat(QImage::Format_Indexed8, palette,
                               Qt::ThresholdDither | Qt::AvoidDither);
}
