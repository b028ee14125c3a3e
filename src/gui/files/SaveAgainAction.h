// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QString>

// The entry of the menu "&Datei" that saves into the file last opened or saved without asking
// (Ctrl+S), named after that file, „In „skin.ini“ speichern“; greyed out while there is none.
class SaveAgainAction : public QAction
{
    Q_OBJECT

public:
    explicit SaveAgainAction(QObject* parent = nullptr);

    // The file the entry saves into from now on.
    void setFile(const QString& fileName);

    // The file the entry saves into, empty while there is none.
    const QString& file() const { return m_file; }

private:
    QString m_file;
};
