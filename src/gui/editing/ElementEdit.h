// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

// How an element was edited: by a drag or resize with the mouse, or by a nudge.
enum class EditKind { Gesture, Nudge };

// One element's rectangle before and after an edit of several elements at once.
struct ElementEdit
{
    const tarvilo::TSkinElement* element = nullptr;
    tarvilo::TElementRect before;
    tarvilo::TElementRect after;
};
