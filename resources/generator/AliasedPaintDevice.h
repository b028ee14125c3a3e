// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AliasedPaintEngine.h"

#include <QImage>
#include <QPaintDevice>

// A paint device of the target image's size whose painting lands on the image without
// antialiasing (see AliasedPaintEngine).
class AliasedPaintDevice : public QPaintDevice
{
public:
    // Paints onto target, which must outlive the device.
    explicit AliasedPaintDevice(QImage& target);

    // Returns the engine that forwards to the target image.
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QImage& target_;
    mutable AliasedPaintEngine engine_;
};
