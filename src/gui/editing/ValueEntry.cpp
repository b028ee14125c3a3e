// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/ValueEntry.h"

#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/TRxSpinEdit.h"

// Keeps the value fields, the label and the name of the active element in step with the selection,
// and carries typed values back into the layout. A change of the active element arrives through
// activeChanged at followActive, which renews all three. In the other direction apply and the two
// resets hand their change to the history as a named step. The name string belongs to the caller
// and is held by reference, so it must outlive this object.
ValueEntry::ValueEntry(PreviewControls& previews, ElementSelection& selection,
                       LayoutHistory& history, Fields fields, CaptionLabel& label,
                       QString& activeElement, QObject* parent)
    : QObject(parent), m_previews(previews), m_selection(selection), m_history(history),
      m_fields(fields), m_label(label), m_activeElement(activeElement)
{
    connect(&m_selection, &ElementSelection::activeChanged, this, &ValueEntry::followActive);
}

void ValueEntry::fill(const tarvilo::TElementRect& rect)
{
    m_fields.width->setValue(rect.Width);
    m_fields.height->setValue(rect.Height);
    m_fields.left->setValue(rect.Left);
    m_fields.top->setValue(rect.Top);
}

void ValueEntry::showActive()
{
    if (const tarvilo::TSkinElement* element = m_selection.active())
        fill(tarvilo::CurrentRect(m_previews, *element));
}

void ValueEntry::followActive(const tarvilo::TSkinElement* element)
{
    // Without an element, the text that names none once the window is shown.
    m_activeElement =
        element ? QString::fromLatin1(element->Section) : QStringLiteral("- - - - - - - -");
    m_label.setCaption(m_activeElement);
    showActive();
}

void ValueEntry::select(tarvilo::PreviewControl control)
{
    if (const tarvilo::TSkinElement* element = tarvilo::FindByControl(control)) {
        m_selection.selectOnly(*element);
        // Also when it was active already: a click puts back what was typed into the fields.
        fill(tarvilo::CurrentRect(m_previews, *element));
    }
    // Reached for a control of no element too: selection and fields then stay, and the label shows
    // the name already held.
    m_label.setCaption(m_activeElement);
}

void ValueEntry::apply()
{
    const tarvilo::TSkinElement* element = m_selection.active();
    if (!element)
        return;
    // The fields are read inside the lambda, so their values are those at the moment record runs
    // it.
    m_history.record(ApplyValuesStep(element->Section), [this, element] {
        tarvilo::ApplyRect(m_previews, *element,
                           {.Width = m_fields.width->value(),
                            .Height = m_fields.height->value(),
                            .Left = m_fields.left->value(),
                            .Top = m_fields.top->value()});
    });
}

void ValueEntry::keyPressed(QChar key)
{
    // Enter arrives as a carriage return; other characters change nothing in the layout.
    if (key == QChar(u'\r'))
        apply();
}

void ValueEntry::resetElement()
{
    const tarvilo::TSkinElement* element = m_selection.active();
    if (!element)
        return;
    m_history.record(ResetElementStep(element->Section), [this, element] {
        tarvilo::ApplyRect(m_previews, *element, element->DefaultRect);
    });
    // What the control took, not what the catalogue says: the fields show the element as it is.
    fill(tarvilo::CurrentRect(m_previews, *element));
}

// Needs no active element, so unlike resetElement it has no early return.
void ValueEntry::resetAll()
{
    m_history.record(ResetAllStep(), [this] { tarvilo::ResetAll(m_previews); });
}
