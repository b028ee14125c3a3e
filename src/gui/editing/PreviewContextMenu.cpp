// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/PreviewContextMenu.h"

#include "gui/editing/MirroredAction.h"
#include "gui/form/PreviewControls.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/PopupInWindow.h"

#include <QContextMenuEvent>

// Builds a popup whose mirrored entries forward to commands living elsewhere, and opens it from an
// event filter on the watched widgets. A right-click may first ask for another selection through a
// signal; the popup follows at the mouse position.
PreviewContextMenu::PreviewContextMenu(const PreviewControls& previews,
                                       const ElementSelection& selection, QWidget* window)
    : QMenu(window), m_previews(previews), m_selection(selection)
{
    setObjectName(QStringLiteral("PreviewContextMenu"));
    setAccessibleName(QStringLiteral("Auswahl"));
    new PopupInWindow(this, window);
}

void PreviewContextMenu::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

QAction* PreviewContextMenu::addCommand(QAction* command)
{
    QAction* entry = new MirroredAction(command, this);
    addAction(entry);
    return entry;
}

QMenu* PreviewContextMenu::addCommands(const QMenu& commands)
{
    // A child of this menu, so that it opens as this menu's submenu wherever popups are nested.
    QMenu* submenu = new QMenu(commands.title(), this);
    submenu->setAccessibleName(commands.accessibleName());
    new PopupInWindow(submenu, parentWidget());
    // The list is read once: an action added to the source menu later gets no entry here.
    for (QAction* command : commands.actions())
        submenu->addAction(new MirroredAction(command, submenu));
    addMenu(submenu);
    return submenu;
}

bool PreviewContextMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    if (const std::optional<tarvilo::PreviewControl> control = m_previews.controlOf(watched)) {
        const tarvilo::TSkinElement* element = tarvilo::FindByControl(*control);
        // Emitted before the popup, so that a directly connected receiver has already changed the
        // selection, and what depends on it, when the menu appears.
        if (element && !m_selection.contains(*element))
            emit selectRequested(*control);
    }
    popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    // Taking the event keeps it from travelling on to a parent that is watched too, which would
    // open the menu again.
    return true;
}
