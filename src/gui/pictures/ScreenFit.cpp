// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/ScreenFit.h"

#include <algorithm>
#include <cstdint>

// Decides where a picture of a whole screen lands on the device's screen and words the result for
// the user. Empty and landscape sizes are refused, the same whole multiple of both sides is
// reduced by blocks, and the rest is scaled in proportion and centred. FitText() speaks of that
// last case only.
ScreenFit FitToScreen(QSize picture)
{
    const int width = DeviceScreenSize.width();
    const int height = DeviceScreenSize.height();
    if (picture.isEmpty() || picture.width() > picture.height())
        return {};
    // Both sides need the same multiple: on a 240 × 320 screen 480 × 640 gives factor 2, while 480
    // × 960 (2 and 3) is fitted.
    if (picture.width() % width == 0 && picture.height() % height == 0 &&
        picture.width() / width == picture.height() / height)
        return {.kind =
                    picture.width() == width ? ScreenFit::Kind::OneToOne : ScreenFit::Kind::Reduced,
                .factor = picture.width() / width,
                .target = QRect(QPoint(), DeviceScreenSize)};
    // Whichever side is the tighter fills the screen; the other is rounded and centred. Products
    // in 64 bits, as the sides may come from any file.
    QSize size;
    // On 240 × 320, a picture of 480 × 960 takes the full height; its width is (480 × 320 + 480) /
    // 960 = 160, placed at x = 40. Without the lower bound of 1, a picture of 1 × 1000 would round
    // to width 0.
    if (std::int64_t{picture.width()} * height >= std::int64_t{picture.height()} * width)
        size = QSize(
            width, std::max(1, int((std::int64_t{picture.height()} * width + picture.width() / 2) /
                                   picture.width())));
    else
        size =
            QSize(std::max(1, int((std::int64_t{picture.width()} * height + picture.height() / 2) /
                                  picture.height())),
                  height);
    return {.kind = ScreenFit::Kind::Fitted,
            .target =
                QRect(QPoint((width - size.width()) / 2, (height - size.height()) / 2), size)};
}

QString FitText(QSize picture, const ScreenFit& fit)
{
    if (fit.kind != ScreenFit::Kind::Fitted)
        return {};
    return QStringLiteral("Bild %1 × %2 px, auf %3 × %4 eingepasst")
        .arg(picture.width())
        .arg(picture.height())
        .arg(DeviceScreenSize.width())
        .arg(DeviceScreenSize.height());
}
