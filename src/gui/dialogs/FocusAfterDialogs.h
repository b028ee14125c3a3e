// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Gives the keyboard focus back after any dialog or message box of the program has closed: to the
// topmost dialog still open, else to the main window. A key that answers a question can close the
// question and the dialog that asked it in one go (Alt+J on whether to replace a file also ends
// the save dialog); the window manager then turns to the dialog as it disappears and may leave no
// window focused, the main window's title greyed and its keys dead. Asking for the focus once both
// have gone mends that; where the focus already came back, the request changes nothing.
class FocusAfterDialogs : public QObject
{
    Q_OBJECT

public:
    // Watches every dialog of the application for as long as the window lives.
    explicit FocusAfterDialogs(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveFocusBack();

    QWidget* m_window;
    bool m_pending = false;
};
