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
    m_asksFirst = false;
    // The name alone in the menu; the whole path where the pointer rests on it.
    setText(QStringLiteral("&In „%1“ speichern").arg(QFileInfo(fileName).fileName()));
    setToolTip(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
    setStatusTip(toolTip());
    setEnabled(true);
}

void SaveAgainAction::setOpened(const QString& fileName, const tarvilo::LayoutRead& read)
{
    setFile(fileName);
    // A missing file has nothing to lose, and one that cannot be read cannot be written either.
    m_asksFirst = read.readable && read.sections == 0;
    if (read.text)
        return;
    setToolTip(QStringLiteral("„%1“ ist keine Textdatei und wird nur über „Speichern“ beschrieben.")
                   .arg(QFileInfo(fileName).fileName()));
    setStatusTip(toolTip());
    setEnabled(false);
}

QString SaveAgainAction::refusal() const
{
    return isEnabled() || m_file.isEmpty() ? QString() : toolTip();
}
