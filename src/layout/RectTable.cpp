// SPDX-License-Identifier: GPL-3.0-or-later
#include "RectTable.h"

#include "SkinElements.h"

namespace tarvilo {

// Keeps one rectangle per control in an array indexed by ControlIndex(); the constructor fills it,
// so rect() has a value before any setRect().
RectTable::RectTable()
{
    for (const auto control : AllPreviewControls())
        m_rects[ControlIndex(control)] = DesignRect(control);
}

TElementRect RectTable::rect(PreviewControl control) const
{
    return m_rects[ControlIndex(control)];
}

void RectTable::setRect(PreviewControl control, const TElementRect& rect)
{
    m_rects[ControlIndex(control)] = rect;
}

} // namespace tarvilo
