// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PreviewControl.h"
#include "TElementRect.h"

namespace tarvilo {

// Where the layout lives: the rectangles of the preview controls. The window, the command-line
// tool and the tests each provide their own.
class ControlRects
{
public:
    virtual ~ControlRects() = default;

    // The control's current rectangle, exactly as last set.
    virtual TElementRect rect(PreviewControl control) const = 0;

    // Gives the control this rectangle, unchanged.
    virtual void setRect(PreviewControl control, const TElementRect& rect) = 0;
};

} // namespace tarvilo
