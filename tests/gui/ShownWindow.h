// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/Unit1.h"

#include <QTest>

// A shown main window; active tells whether it became the active window, which tests that click
// or type into it check first.
struct ShownWindow
{
    ShownWindow()
    {
        form.show();
        active = QTest::qWaitForWindowActive(&form);
    }

    TForm1 form;
    bool active = false;
};
