// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AccessibleNames.h"

#include "gui/CaptionLabel.h"
#include "gui/Unit1.h"
#include "widgets/TRxSpinEdit.h"

#include <QLabel>
#include <utility>

// Goes through the form's own pointers, so the labels, fields, panels and pictures must all have
// been created before the call.
void NameForAssistiveTechnology(TForm1& form)
{
    // Without buddies Qt names every value field after its group box, " Position ".
    for (auto [label, field] : {std::pair{form.Label1, form.breite},
                                {form.Label2, form.hoehe},
                                {form.Label3, form.posx},
                                {form.Label4, form.posy}}) {
        label->setBuddy(field);
        // The text is copied once; a later change of the label would not reach the field's name.
        field->setAccessibleName(label->text());
    }
    form.Panel3->setAccessibleName(QStringLiteral("Schemaansicht"));
    // The picture is a widget of its own inside the panel and needs its own name.
    form.Image1->setAccessibleName(QStringLiteral("Hintergrund der Schemaansicht"));
    form.Panel2->setAccessibleName(QStringLiteral("Kartenansicht"));
    form.Image2->setAccessibleName(QStringLiteral("Hintergrund der Kartenansicht"));
}
