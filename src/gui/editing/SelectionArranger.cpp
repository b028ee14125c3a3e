// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/SelectionArranger.h"

#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/PreviewControls.h"
#include "gui/selection/ElementSelection.h"

#include <algorithm>
#include <vector>

// Reads the rectangles of the selected elements, has the new ones computed in one go, and applies
// them inside a history step before announcing the result.
SelectionArranger::SelectionArranger(PreviewControls& previews, const ElementSelection& selection,
                                     LayoutHistory& history, QObject* parent)
    : QObject(parent), m_previews(previews), m_selection(selection), m_history(history)
{}

void SelectionArranger::arrange(tarvilo::ArrangeCommand command)
{
    const std::vector<const tarvilo::TSkinElement*>& elements = m_selection.elements();
    if (elements.size() < tarvilo::ArrangeMinimumCount(command))
        return;
    std::vector<tarvilo::TElementRect> rects;
    for (const tarvilo::TSkinElement* element : elements)
        rects.push_back(tarvilo::CurrentRect(m_previews, *element));
    // The position of the active element in the same order as rects; it would equal the element
    // count if the active one were not among them.
    const auto active = static_cast<std::size_t>(std::ranges::find(elements, m_selection.active()) -
                                                 elements.begin());
    const std::vector<tarvilo::TElementRect> placed = tarvilo::Arrange(command, rects, active);
    // The changes are made inside the function given to record(), so the history can surround
    // them. It captures local variables by reference and must run before arrange() returns.
    m_history.record(ArrangeStep(tarvilo::ArrangeInfo(command).group, elements.size()), [&] {
        for (std::size_t i = 0; i < elements.size(); ++i)
            tarvilo::ApplyRect(m_previews, *elements[i], placed[i]);
    });
    emit arranged();
}
