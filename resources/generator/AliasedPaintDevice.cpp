// SPDX-License-Identifier: GPL-3.0-or-later
#include "AliasedPaintDevice.h"

// Stands in for the target image as a paint device: painting goes to the engine built on the same
// image, and size, depth and resolution queries are answered from that image.
AliasedPaintDevice::AliasedPaintDevice(QImage& target) : target_(target), engine_(target) {}

QPaintEngine* AliasedPaintDevice::paintEngine() const
{
    return &engine_;
}

int AliasedPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return target_.width();
    case PdmHeight:
        return target_.height();
    case PdmWidthMM:
        return target_.widthMM();
    case PdmHeightMM:
        return target_.heightMM();
    case PdmNumColors:
        return target_.colorCount();
    case PdmDepth:
        return target_.depth();
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return target_.logicalDpiX();
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return target_.logicalDpiY();
    case PdmDevicePixelRatio:
        return qRound(target_.devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        // Qt passes fractional ratios as scaled integers: 1.5 times 65536 gives 98304, where the
        // plain metric above rounds to 2.
        return qRound(target_.devicePixelRatio() * devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
