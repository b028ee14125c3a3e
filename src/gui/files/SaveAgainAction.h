// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/LayoutFile.h"

#include <QAction>
#include <QString>

// The entry of the menu "&Datei" that saves into the file last opened or saved without asking
// (Ctrl+S), named after that file, „In „skin.ini“ speichern“; greyed out while there is none. It
// never writes unasked into a file that held no layout when it was opened, and never into one
// that is plainly not text.
class SaveAgainAction : public QAction
{
    Q_OBJECT

public:
    explicit SaveAgainAction(QObject* parent = nullptr);

    // The file the entry saves into from now on, which holds the layout.
    void setFile(const QString& fileName);

    // The file a load read, which the entry saves into from now on: after asking where it held
    // none of the layout's sections, and not at all where it is not text, the entry then greyed
    // out with the reason as its tooltip.
    void setOpened(const QString& fileName, const tarvilo::LayoutRead& read);

    // The file the entry saves into, empty while there is none.
    const QString& file() const { return m_file; }

    // Whether a save into file() asks first, since the file held no layout.
    bool asksFirst() const { return m_asksFirst; }

    // Why the entry is greyed out although it has a file; empty otherwise.
    QString refusal() const;

private:
    QString m_file;
    bool m_asksFirst = false;
};
