// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/RulerGuides.h"

#include <algorithm>

// Keeps the guides in the order added and emits changed only when a call really alters something,
// so repeated calls with the same values cause no signals. Hiding leaves the list intact and
// merely makes active return an empty one.
RulerGuides::RulerGuides(QObject* parent) : QObject(parent) {}

const std::vector<GuideLine>& RulerGuides::active() const
{
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<GuideLine> none;
    return m_shown ? m_guides : none;
}

int RulerGuides::add(const GuideLine& guide)
{
    if (m_guides.size() >= MaxCount || std::ranges::find(m_guides, guide) != m_guides.end())
        return -1;
    m_guides.push_back(guide);
    emit changed();
    return static_cast<int>(m_guides.size() - 1);
}

void RulerGuides::move(std::size_t index, std::int64_t position)
{
    if (index >= m_guides.size() || m_guides[index].position == position)
        return;
    m_guides[index].position = position;
    emit changed();
}

void RulerGuides::remove(std::size_t index)
{
    if (index >= m_guides.size())
        return;
    // Later guides move down by one, so indices kept from add may no longer fit.
    m_guides.erase(m_guides.begin() + static_cast<std::ptrdiff_t>(index));
    emit changed();
}

void RulerGuides::setAll(const std::vector<GuideLine>& guides)
{
    // Built apart from m_guides, so passing the object's own list works too; of duplicates the
    // first stays.
    std::vector<GuideLine> kept;
    for (const GuideLine& guide : guides) {
        if (kept.size() < MaxCount && std::ranges::find(kept, guide) == kept.end())
            kept.push_back(guide);
    }
    if (kept == m_guides)
        return;
    m_guides = std::move(kept);
    emit changed();
}

void RulerGuides::setHighlighted(const std::vector<GuideLine>& guides)
{
    if (guides == m_highlighted)
        return;
    m_highlighted = guides;
    emit changed();
}

void RulerGuides::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit changed();
}
