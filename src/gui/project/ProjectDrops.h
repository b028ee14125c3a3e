// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class ProjectCommands;
class QWidget;

// A project file dropped from a file manager anywhere onto the window opens it; every other drop
// is left to whoever takes it.
class ProjectDrops : public QObject
{
    Q_OBJECT

public:
    // Takes project drops on the window and everything in it.
    ProjectDrops(ProjectCommands& commands, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProjectCommands& m_commands;
};
