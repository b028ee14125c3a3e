// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/DirectEditing.h"

#include "gui/PreviewControls.h"
#include "gui/Unit1.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/GestureGeometry.h"
#include "gui/editing/PreviewGesture.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "widgets/BiControl.h"

#include <QMenuBar>
#include <optional>

namespace {

const tarvilo::TSkinElement* activeElement()
{
    return tarvilo::FindBySection(active_element.toStdString());
}

} // namespace

DirectEditing::DirectEditing(TForm1& form)
    : QObject(&form), m_form(form), m_previews(form.previews()),
      m_mapping(new ScreenMapping(this)), m_overlays{new SelectionOverlay(*m_mapping, form.Panel3),
                                                     new SelectionOverlay(*m_mapping, form.Panel2)},
      m_gesture(new PreviewGesture(m_previews, *m_mapping, {m_overlays.begin(), m_overlays.end()},
                                   activeElement, &form)),
      m_menu(new ElementMenu(&form))
{
    form.MainMenu1->insertMenu(form.Info1, m_menu);

    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        for (const tarvilo::PreviewControl control : tarvilo::ElementControls(element))
            m_gesture->watch(m_previews.widget(control));
    }
    for (const SelectionOverlay* overlay : m_overlays) {
        for (SelectionHandle* handle : overlay->handles())
            m_gesture->watch(handle);
    }

    // After the window's own click handler, which this follows.
    connect(&m_previews, &PreviewControls::clicked, this, &DirectEditing::showSelection);
    connect(&m_previews, &PreviewControls::rectChanged, this, &DirectEditing::showSelection);

    connect(m_gesture, &PreviewGesture::selectRequested, this, &DirectEditing::selectControl);
    connect(m_gesture, &PreviewGesture::rectShown, &form, &TForm1::fill_value_fields);
    connect(m_gesture, &PreviewGesture::activeChanged, this, &DirectEditing::gestureActiveChanged);
    connect(m_gesture, &PreviewGesture::finished, this,
            [this](const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                   const tarvilo::TElementRect& after) {
                emit elementEdited(element, before, after, Edit::Gesture);
            });

    connect(m_menu, &ElementMenu::elementChosen, this, &DirectEditing::select);
    connect(m_menu, &ElementMenu::stepRequested, this, &DirectEditing::step);
    connect(m_menu, &ElementMenu::nudgeRequested, this, &DirectEditing::nudge);
}

void DirectEditing::selectControl(tarvilo::PreviewControl control)
{
    m_form.btn_routeClick(control);
    showSelection();
}

void DirectEditing::select(const tarvilo::TSkinElement& element)
{
    selectControl(tarvilo::ElementControls(element).front());
}

void DirectEditing::step(int places)
{
    constexpr auto count = static_cast<std::ptrdiff_t>(tarvilo::SkinElementCount);
    const tarvilo::TSkinElement* element = activeElement();
    // Without a selection, one place on from just before the first, or back from the first.
    const std::ptrdiff_t current =
        element ? element - tarvilo::SkinElements.data() : (places > 0 ? -1 : 0);
    const std::ptrdiff_t next = ((current + places) % count + count) % count;
    select(tarvilo::SkinElements[static_cast<std::size_t>(next)]);
}

void DirectEditing::nudge(int dx, int dy)
{
    const tarvilo::TSkinElement* element = activeElement();
    // A drag or resize places the element from where it began, over any nudge in between.
    if (!element || m_gesture->isActive())
        return;
    const tarvilo::TElementRect before = tarvilo::CurrentRect(m_previews, *element);
    const tarvilo::TElementRect after = movedBy(before, dx, dy);
    if (after == before)
        return;
    tarvilo::ApplyRect(m_previews, *element, after);
    m_form.fill_value_fields(after);
    emit elementEdited(*element, before, after, Edit::Nudge);
}

void DirectEditing::endGesture()
{
    m_gesture->interrupt();
}

void DirectEditing::showSelection()
{
    const tarvilo::TSkinElement* element = activeElement();
    for (SelectionOverlay* overlay : m_overlays) {
        std::optional<tarvilo::TElementRect> shown;
        if (element) {
            for (const tarvilo::PreviewControl control : tarvilo::ElementControls(*element)) {
                if (m_previews.widget(control)->parentWidget() == overlay->screenPanel())
                    shown = m_previews.rect(control);
            }
        }
        overlay->setSelection(shown);
    }
    m_menu->showActive(element);
}
