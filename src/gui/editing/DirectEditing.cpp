#include "gui/editing/DirectEditing.h"

#include "gui/PreviewControls.h"
#include "gui/Unit1.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionOverlay.h"
#include "widgets/BiControl.h"

#include <algorithm>
#include <optional>

namespace {

const tarvilo::TSkinElement* activeElement()
{
    return tarvilo::FindBySection(active_element.toStdString());
}

} // namespace

DirectEditing::DirectEditing(TForm1& form)
    : QObject(&form), m_form(form), m_previews(form.previews()), m_mapping(new ScreenMapping(this))
{
    m_overlays = {new SelectionOverlay(*m_mapping, form.Panel3),
                  new SelectionOverlay(*m_mapping, form.Panel2)};

    // After the window's own click handler, which this follows.
    connect(&m_previews, &PreviewControls::clicked, this, &DirectEditing::showSelection);
    connect(&m_previews, &PreviewControls::rectChanged, this, &DirectEditing::showSelection);
}

SelectionOverlay* DirectEditing::overlayOn(const QWidget* screen) const
{
    const auto found =
        std::find_if(m_overlays.begin(), m_overlays.end(),
                     [screen](const auto* each) { return each->screenPanel() == screen; });
    return found == m_overlays.end() ? nullptr : *found;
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
}
