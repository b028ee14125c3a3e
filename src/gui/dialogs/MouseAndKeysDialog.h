// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTextBrowser;

// The help "Maus und Tasten": what the mouse and the keys do and what each mark on the previews
// means, from the help text built into the program (resources/help/). It is not modal, so it can
// stay open beside the window while the user tries things out.
class MouseAndKeysDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MouseAndKeysDialog(QWidget* parent);

    // The help text as shown.
    QTextBrowser* text() const { return m_text; }

private:
    QTextBrowser* m_text;
};
