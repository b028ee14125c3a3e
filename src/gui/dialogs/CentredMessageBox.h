// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

class QShowEvent;

// Qt's standard message box, shown centred on the screen rather than over its parent window where
// the program places its own windows (PlacesOwnWindows), else where the compositor puts it; the
// parent keeps it on top of the window and gets the focus back when it closes. A line of the text
// narrower than half the screen's available width stays on one line; a wider one wraps at a word
// boundary within that half.
class CentredMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    CentredMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepLinesWhole();
};
