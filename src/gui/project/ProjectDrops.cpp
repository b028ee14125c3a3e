// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/project/ProjectDrops.h"

#include "gui/files/DroppedPath.h"
#include "gui/project/ProjectCommands.h"

#include <QDropEvent>
#include <QTimer>
#include <QWidget>

ProjectDrops::ProjectDrops(ProjectCommands& commands, QWidget* window)
    : QObject(window), m_commands(commands)
{
    // Drops that no control under the pointer takes come up to the window.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool ProjectDrops::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedPath(drop->mimeData());
    if (!IsProjectFileName(path))
        return false;
    drop->acceptProposedAction();
    // After the drop has ended: the file manager waits for it, and opening may show a message.
    if (type == QEvent::Drop)
        QTimer::singleShot(0, &m_commands, [this, path] { m_commands.open(path); });
    return true;
}
