// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QWidget;

// Makes the label the field's buddy and names the field by the label's text for screen readers
// and accessibility-based tests.
void NameAfterLabel(QLabel* label, QWidget* field);
