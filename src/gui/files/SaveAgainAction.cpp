// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/files/SaveAgainAction.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

SaveAgainAction::SaveAgainAction(QObject* parent)
    : QAction(QStringLiteral("&In die zuletzt benutzte Datei speichern"), parent)
{
    setObjectName(QStringLiteral("saveAgain"));
    setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setEnabled(false);
}

void SaveAgainAction::setFile(const QString& fileName)
{
    m_file = fileName;
    // The name alone in the menu; the whole path where the pointer rests on it.
    setText(QStringLiteral("&In „%1“ speichern").arg(QFileInfo(fileName).fileName()));
    setToolTip(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
    setStatusTip(toolTip());
    setEnabled(true);
}
