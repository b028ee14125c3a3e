// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureDrops.h"

#include "gui/files/DroppedPath.h"
#include "gui/form/PreviewControls.h"
#include "gui/pictures/PictureCommands.h"
#include "layout/SkinElements.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QWidget>

namespace {

// The one local file or folder that the drag carries, or an empty name also for a project, which
// is the window's to open.
QString droppedPath(const QMimeData* data)
{
    const QString path = DroppedPath(data);
    return IsProjectFileName(path) ? QString() : path;
}

} // namespace

PictureDrops::PictureDrops(const PreviewControls& previews, PictureCommands& commands,
                           QObject* parent)
    : QObject(parent), m_previews(previews), m_commands(commands)
{}

bool PictureDrops::takes(const QString& path)
{
    // Asked at every move of the pointer: the file is looked at when the drag enters.
    if (path != m_judgedPath) {
        m_judgedPath = path;
        m_judgedTaken = QFileInfo(path).isDir() || QImageReader(path).canRead();
    }
    return m_judgedTaken;
}

void PictureDrops::watch(QWidget* screenPanel, tarvilo::Screen screen)
{
    screenPanel->setAcceptDrops(true);
    screenPanel->installEventFilter(this);
    m_screens.insert(screenPanel, screen);
    for (QWidget* child : screenPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!m_previews.controlOf(child))
            continue;
        child->setAcceptDrops(true);
        child->installEventFilter(this);
        m_screens.insert(child, screen);
    }
}

bool PictureDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedPath(drag->mimeData()).isEmpty())
            return false;
        // A new drag may bring the same file changed.
        if (event->type() == QEvent::DragEnter)
            m_judgedPath.clear();
        // Refused while dragged, the pointer shows that it cannot be dropped here.
        if (takes(droppedPath(drag->mimeData())))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedPath(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        const std::optional<tarvilo::PreviewControl> control = m_previews.controlOf(watched);
        const tarvilo::TSkinElement* element = control ? tarvilo::FindByControl(*control) : nullptr;
        if (QFileInfo(path).isDir())
            m_commands.openFolder(path);
        else if (element)
            m_commands.assignTo(tarvilo::ElementIndex(*element), path);
        else
            m_commands.openScreenPicture(m_screens.value(watched), path);
        return true;
    }
    default:
        return false;
    }
}
