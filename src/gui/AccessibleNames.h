// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TForm1;

// Names the window's controls for screen readers and accessibility-based tests where Qt would
// find no name of its own: each value field after its label (made its buddy), the two screens
// and their pictures.
void NameForAssistiveTechnology(TForm1& form);
