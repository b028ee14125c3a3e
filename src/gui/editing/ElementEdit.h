// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

// One element's rectangle before and after an edit of several elements at once.
struct ElementEdit
{
    const tarvilo::TSkinElement* element = nullptr;
    tarvilo::TElementRect before;
    tarvilo::TElementRect after;
};
