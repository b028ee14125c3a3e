// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/ElementToolTips.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/LayoutWarnings.h"
#include "layout/ElementToolTip.h"
#include "widgets/BiControl.h"

// Builds one tooltip text for each skin element and sets it on the element's preview controls,
// announcing it by signal as well. A rectangle change of one control rebuilds only its element,
// while a change of the warnings rebuilds all. Both ways end in refresh(), which takes its text
// from toolTip(). The constructor only connects, so a caller has to run updateAll() once, after
// adding its line sources.
ElementToolTips::ElementToolTips(PreviewControls& previews, const LayoutWarnings& warnings,
                                 QObject* parent)
    : QObject(parent), m_previews(previews), m_warnings(warnings)
{
    connect(&m_previews, &PreviewControls::rectChanged, this,
            [this](tarvilo::PreviewControl control) {
                // A control without a catalogue element gives null here, and its change leaves the
                // tooltips alone.
                if (const tarvilo::TSkinElement* element = tarvilo::FindByControl(control))
                    refresh(tarvilo::ElementIndex(*element));
            });
    // Findings come and go, and are shown or hidden, as a whole.
    connect(&m_warnings, &LayoutWarnings::changed, this, &ElementToolTips::updateAll);
}

QString ElementToolTips::toolTip(std::size_t index) const
{
    const tarvilo::TSkinElement& element = tarvilo::SkinElements[index];
    std::vector<std::string> findings;
    // An element's findings come joined in one text, so the vector holds one entry at most, and
    // none while the warnings are hidden.
    if (m_warnings.isShown() && !m_warnings.finding(index).isEmpty())
        findings.push_back(m_warnings.finding(index).toStdString());
    QString text = QString::fromStdString(
        tarvilo::ElementToolTip(element, tarvilo::CurrentRect(m_previews, element), findings));
    for (const LineSource& line : m_lines) {
        if (const QString added = line(element); !added.isEmpty())
            text += u'\n' + added;
    }
    return text;
}

void ElementToolTips::addLine(LineSource source)
{
    m_lines.push_back(std::move(source));
}

void ElementToolTips::refresh(std::size_t index)
{
    const QString text = toolTip(index);
    for (const tarvilo::PreviewControl control :
         tarvilo::ElementControls(tarvilo::SkinElements[index]))
        m_previews.widget(control)->setToolTip(text);
    emit toolTipChanged(index, text);
}

void ElementToolTips::updateAll()
{
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i)
        refresh(i);
}
