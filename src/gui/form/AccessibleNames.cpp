// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/AccessibleNames.h"

#include <QLabel>

void NameAfterLabel(QLabel* label, QWidget* field)
{
    // Without a buddy Qt names every value field after its group box, " Position ".
    label->setBuddy(field);
    field->setAccessibleName(label->text());
}
