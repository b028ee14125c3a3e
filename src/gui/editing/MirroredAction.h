// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QPointer>

// An entry that stands for a command of another menu: it shows the command's text, icon, tips,
// check mark and state and triggers the command. A menu that only borrowed the command's action
// would show an entry that belongs to the other menu, placed and shown as there.
class MirroredAction : public QAction
{
    Q_OBJECT

public:
    // An entry of parent for the command, which keeps following it.
    MirroredAction(QAction* command, QObject* parent);

private:
    void follow();

    QPointer<QAction> m_command;
};
