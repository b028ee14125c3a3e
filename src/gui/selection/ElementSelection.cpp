// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/selection/ElementSelection.h"

#include <algorithm>
#include <utility>

// Keeps an ordered list of selected elements and the active one among them. The changing methods
// work out a new list and active element and hand both to assign, the one place that stores them
// and signals. The active element is null exactly when the list is empty, provided that callers of
// select pass an active element that is in the result. Elements are held as plain pointers and
// compared by address, so they must outlive their stay in the selection.
ElementSelection::ElementSelection(QObject* parent) : QObject(parent) {}

bool ElementSelection::contains(const tarvilo::TSkinElement& element) const
{
    return std::ranges::find(m_elements, &element) != m_elements.end();
}

void ElementSelection::selectOnly(const tarvilo::TSkinElement& element)
{
    assign({&element}, &element);
}

void ElementSelection::toggle(const tarvilo::TSkinElement& element)
{
    // A copy is edited, because assign compares the new list with the one still stored to decide
    // whether to signal.
    std::vector<const tarvilo::TSkinElement*> elements = m_elements;
    const auto found = std::ranges::find(elements, &element);
    if (found == elements.end()) {
        elements.push_back(&element);
        assign(std::move(elements), &element);
        return;
    }
    const tarvilo::TSkinElement* active = m_active;
    // erase returns the position after the removed element, so the one before it is the earlier
    // neighbour. With A, B, C and B active, removing B activates A; with A active, removing A
    // activates B.
    const auto next = elements.erase(found);
    if (active == &element) {
        if (next != elements.begin())
            active = *std::prev(next);
        else
            active = elements.empty() ? nullptr : elements.front();
    }
    assign(std::move(elements), active);
}

void ElementSelection::select(std::span<const tarvilo::TSkinElement* const> elements,
                              const tarvilo::TSkinElement* active, bool adding)
{
    std::vector<const tarvilo::TSkinElement*> selected;
    if (adding)
        selected = m_elements;
    // Skips elements already selected as well as repeats within the given list, so that each
    // stands once and keeps its first position.
    for (const tarvilo::TSkinElement* element : elements) {
        if (std::ranges::find(selected, element) == selected.end())
            selected.push_back(element);
    }
    if (!active)
        active = m_active && std::ranges::find(selected, m_active) != selected.end()
                     ? m_active
                     : (selected.empty() ? nullptr : selected.front());
    assign(std::move(selected), active);
}

void ElementSelection::setActive(const tarvilo::TSkinElement& element)
{
    if (contains(element))
        assign(m_elements, &element);
}

void ElementSelection::clear()
{
    assign({}, nullptr);
}

void ElementSelection::assign(std::vector<const tarvilo::TSkinElement*> elements,
                              const tarvilo::TSkinElement* active)
{
    // Noted before m_active is overwritten, since both the early return and the second signal
    // depend on it.
    const bool activeMoved = active != m_active;
    if (elements == m_elements && !activeMoved)
        return;
    // Both members are stored before the first signal, so a slot that reads the selection sees
    // list and active element in agreement.
    m_elements = std::move(elements);
    m_active = active;
    emit changed();
    if (activeMoved)
        emit activeChanged(m_active);
}
