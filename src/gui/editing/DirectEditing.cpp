// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/DirectEditing.h"

#include "gui/editing/ElementMenu.h"
#include "gui/editing/FrameSelection.h"
#include "gui/editing/GestureGeometry.h"
#include "gui/editing/PreviewGesture.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"

#include <algorithm>
#include <optional>

// Members are initialised in the order the class declares them, and that order matters: the
// overlays take the mapping, and the gesture takes both the mapping and the finished overlays.
// Moving m_mapping or m_overlays further down in the class would hand on pointers that are not set
// yet.
DirectEditing::DirectEditing(PreviewControls& previews, ElementSelection& selection,
                             QWidget* schematicScreen, QWidget* mapScreen, QWidget* window)
    : QObject(window), m_previews(previews), m_selection(selection),
      m_mapping(new ScreenMapping(this)), m_overlays{new SelectionOverlay(*m_mapping,
                                                                          schematicScreen),
                                                     new SelectionOverlay(*m_mapping, mapScreen)},
      m_gesture(new PreviewGesture(m_previews, *m_mapping, {m_overlays.begin(), m_overlays.end()},
                                   selection, window)),
      m_menu(new ElementMenu(window))
{
    // The gesture watches both the preview controls and, below, the overlays' handles, so it is
    // the one place where drags and resizes begin; the frames watch the screen panels themselves.
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        for (const tarvilo::PreviewControl control : tarvilo::ElementControls(element))
            m_gesture->watch(m_previews.widget(control));
    }
    auto* frames = new FrameSelection(m_previews, m_selection, *m_mapping,
                                      {m_overlays.begin(), m_overlays.end()}, this);
    for (const SelectionOverlay* overlay : m_overlays) {
        for (SelectionHandle* handle : overlay->handles())
            m_gesture->watch(handle);
        frames->watch(overlay->screenPanel());
    }

    // A changed selection and a changed rectangle both lead to the same full redraw, so the
    // outlines follow an element however its rectangle was changed.
    connect(&m_selection, &ElementSelection::changed, this, &DirectEditing::showSelection);
    connect(&m_previews, &PreviewControls::rectChanged, this, &DirectEditing::showSelection);

    connect(m_gesture, &PreviewGesture::selectRequested, this, &DirectEditing::selectRequested);
    connect(m_gesture, &PreviewGesture::rectShown, this, &DirectEditing::rectShown);
    connect(m_gesture, &PreviewGesture::activeChanged, this, &DirectEditing::gestureActiveChanged);
    // The gesture reports one element or several by separate signals; both are passed on with the
    // kind Gesture, which tells them apart from nudges.
    connect(m_gesture, &PreviewGesture::groupFinished, this,
            [this](const std::vector<ElementEdit>& edits) {
                emit elementsEdited(edits, EditKind::Gesture);
            });
    connect(m_gesture, &PreviewGesture::finished, this,
            [this](const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                   const tarvilo::TElementRect& after) {
                emit elementEdited(element, before, after, EditKind::Gesture);
            });

    connect(m_menu, &ElementMenu::elementChosen, this, &DirectEditing::select);
    connect(m_menu, &ElementMenu::stepRequested, this, &DirectEditing::step);
    connect(m_menu, &ElementMenu::nudgeRequested, this, &DirectEditing::nudge);
    // The connections above only report later changes, so the present selection is shown once
    // here.
    showSelection();
}

void DirectEditing::select(const tarvilo::TSkinElement& element)
{
    // front() needs each element to have at least one control.
    emit selectRequested(tarvilo::ElementControls(element).front());
}

void DirectEditing::step(int places)
{
    constexpr auto count = static_cast<std::ptrdiff_t>(tarvilo::SkinElementCount);
    const tarvilo::TSkinElement* element = m_selection.active();
    // Without a selection, one place on from just before the first, or back from the first.
    const std::ptrdiff_t current =
        element ? static_cast<std::ptrdiff_t>(tarvilo::ElementIndex(*element))
                : (places > 0 ? -1 : 0);
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 20 elements, one back from index 0 gives -1, then 19. With none selected, 1
    // starts from -1 and reaches 0, and -1 starts from 0 and reaches 19.
    const std::ptrdiff_t next = ((current + places) % count + count) % count;
    select(tarvilo::SkinElements[static_cast<std::size_t>(next)]);
}

void DirectEditing::nudge(int dx, int dy)
{
    const tarvilo::TSkinElement* active = m_selection.active();
    // A drag or resize places the element from where it began, over any nudge in between.
    if (!active || m_gesture->isActive())
        return;
    // All rectangles are worked out before the first one is applied, so the edits hold the state
    // before the whole nudge.
    std::vector<ElementEdit> edits;
    bool moved = false;
    for (const tarvilo::TSkinElement* element : m_selection.elements()) {
        const tarvilo::TElementRect before = tarvilo::CurrentRect(m_previews, *element);
        const tarvilo::TElementRect after = movedBy(before, dx, dy);
        edits.push_back({element, before, after});
        moved = moved || after != before;
    }
    // When no rectangle differs, because every element is at its limit or dx and dy are 0, nothing
    // is applied and no signal is sent.
    if (!moved)
        return;
    {
        // The inner block ends the life of together before the signals below go out.
        const tarvilo::RectChanges together(m_previews);
        for (const ElementEdit& edit : edits)
            tarvilo::ApplyRect(m_previews, *edit.element, edit.after);
    }
    // The result of find is used unchecked, so the active element must be among elements().
    emit rectShown(std::ranges::find(edits, active, &ElementEdit::element)->after);
    // The count is of selected elements, not of those that moved: two selected, one of them stuck
    // at its limit, still go out as elementsEdited.
    if (edits.size() == 1)
        emit elementEdited(*active, edits.front().before, edits.front().after, EditKind::Nudge);
    else
        emit elementsEdited(edits, EditKind::Nudge);
}

void DirectEditing::endGesture()
{
    m_gesture->interrupt();
}

// Rebuilds both overlays and the menu's check mark from the selection and the current rectangles,
// keeping nothing from the last call.
void DirectEditing::showSelection()
{
    const tarvilo::TSkinElement* active = m_selection.active();
    for (SelectionOverlay* overlay : m_overlays) {
        // Left empty when the active element has no control on this screen, which clears an
        // outline drawn there earlier.
        std::optional<tarvilo::TElementRect> shown;
        std::vector<tarvilo::TElementRect> companions;
        for (const tarvilo::TSkinElement* element : m_selection.elements()) {
            for (const tarvilo::PreviewControl control : tarvilo::ElementControls(*element)) {
                // A control belongs to the screen whose panel is its parent, so an element with
                // controls on both screens is outlined on both, each time with that control's own
                // rectangle.
                if (m_previews.widget(control)->parentWidget() != overlay->screenPanel())
                    continue;
                if (element == active)
                    shown = m_previews.rect(control);
                else
                    companions.push_back(m_previews.rect(control));
            }
        }
        overlay->setSelection(shown);
        overlay->setCompanions(companions);
    }
    m_menu->showActive(active);
}
