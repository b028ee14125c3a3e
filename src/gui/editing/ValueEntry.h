// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PreviewControl.h"
#include "layout/SkinElements.h"
#include "layout/TElementRect.h"

#include <QObject>
#include <QString>

class CaptionLabel;
class ElementSelection;
class LayoutHistory;
class PreviewControls;
class TRxSpinEdit;

// The value fields and the label of the active element: what a click on a preview control, the
// fields' own keys, "Setze Werte" and the two reset buttons do to the layout and to what the
// fields show.
class ValueEntry : public QObject
{
    Q_OBJECT

public:
    // The four value fields, in the order of a rectangle.
    struct Fields
    {
        TRxSpinEdit* width;
        TRxSpinEdit* height;
        TRxSpinEdit* left;
        TRxSpinEdit* top;
    };

    // Keeps activeElement, shown in label, as the section name of the selection's active element.
    ValueEntry(PreviewControls& previews, ElementSelection& selection, LayoutHistory& history,
               Fields fields, CaptionLabel& label, QString& activeElement, QObject* parent);

    // Shows the rectangle in the four value fields, replacing whatever was typed there.
    void fill(const tarvilo::TElementRect& rect);

    // Shows the active element's rectangle as it now stands; nothing while none is active.
    void showActive();

    // Selects the control's element alone and shows its rectangle; a control of no element selects
    // nothing. The label shows the active element either way.
    void select(tarvilo::PreviewControl control);

    // Gives the active element the rectangle in the value fields, read anew, as one step of the
    // history; nothing while none is active.
    void apply();

    // Every character a value field accepted: Enter applies the value fields.
    void keyPressed(QChar key);

    // Puts the active element back to its default, as one step of the history, and shows it as it
    // then stands; nothing while none is active.
    void resetElement();

    // Puts every element back to its default, as one step of the history; the selection and the
    // value fields stay.
    void resetAll();

private:
    void followActive(const tarvilo::TSkinElement* element);

    PreviewControls& m_previews;
    ElementSelection& m_selection;
    LayoutHistory& m_history;
    Fields m_fields;
    CaptionLabel& m_label;
    QString& m_activeElement;
};
