// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ShownWindow.h"
#include "gui/Unit1.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/PreviewControls.h"
#include "widgets/TRxSpinEdit.h"

#include <QStringList>
#include <QTest>

// A shown, active main window, away from the middle of the screen, in which the user has
// selected "zoomin", moved it without applying and typed into a value field.
struct EditedWindow : ShownWindow
{
    EditedWindow()
    {
        form.move(0, 0);
        form.btn_routeClick(tarvilo::PreviewControl::btn_zoomin);
        form.previews().setRect(tarvilo::PreviewControl::btn_zoomin, {10, 20, 30, 40});
        form.previews().setRect(tarvilo::PreviewControl::btn_auto, {11, 12, 13, 14});
        form.posx->setText(QStringLiteral("77"));
    }

    // Everything in the window that a command could change: the selection, the label, the value
    // fields and the rectangles of all preview controls.
    QStringList state()
    {
        QStringList all{active_element,     form.lbl_element->text(), form.breite->text(),
                        form.hoehe->text(), form.posx->text(),        form.posy->text()};
        for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls()) {
            const tarvilo::TElementRect r = form.previews().rect(control);
            all << QStringLiteral("%1 %2 %3 %4").arg(r.Width).arg(r.Height).arg(r.Left).arg(r.Top);
        }
        return all;
    }
};
