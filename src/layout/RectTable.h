// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ControlRects.h"

#include <array>

namespace tarvilo {

// Preview control rectangles held in memory, for users without a window.
class RectTable final : public ControlRects
{
public:
    // Every control starts at its design rectangle.
    RectTable();

    TElementRect rect(PreviewControl control) const override;
    void setRect(PreviewControl control, const TElementRect& rect) override;

private:
    std::array<TElementRect, PreviewControlCount> m_rects;
};

} // namespace tarvilo
