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

    // A change of several controls begins or ends (RectChanges); the outermost end is where an
    // implementation that others watch tells them once of the whole change. Nothing by default.
    virtual void beginChanges() {}
    virtual void endChanges() {}
};

// Holds the changes of the controls made in its lifetime together as one change of the layout, so
// that what is worked out from the whole layout is worked out once, not once per control.
class RectChanges
{
public:
    explicit RectChanges(ControlRects& controls) : m_controls(controls)
    {
        m_controls.beginChanges();
    }
    ~RectChanges() { m_controls.endChanges(); }
    RectChanges(const RectChanges&) = delete;
    RectChanges& operator=(const RectChanges&) = delete;

private:
    ControlRects& m_controls;
};

} // namespace tarvilo
