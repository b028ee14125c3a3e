// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/MirroredAction.h"

// Copies the command's presentation once at construction and again whenever the command reports a
// change, while activation travels the other way, from this entry to the command.
MirroredAction::MirroredAction(QAction* command, QObject* parent)
    : QAction(parent), m_command(command)
{
    setSeparator(command->isSeparator());
    // Shown as a reminder; the command's own shortcut stays the one that acts in the window.
    setShortcutContext(Qt::WidgetShortcut);
    follow();
    connect(command, &QAction::changed, this, &MirroredAction::follow);
    connect(command, &QAction::toggled, this, &QAction::setChecked);
    connect(this, &QAction::triggered, this, [this] {
        // The entry may outlive its command; the QPointer is null by then and activating the entry
        // does nothing.
        if (m_command)
            m_command->trigger();
    });
}

void MirroredAction::follow()
{
    setText(m_command->text());
    setIcon(m_command->icon());
    setToolTip(m_command->toolTip());
    setStatusTip(m_command->statusTip());
    setShortcuts(m_command->shortcuts());
    setCheckable(m_command->isCheckable());
    setChecked(m_command->isChecked());
    setEnabled(m_command->isEnabled());
    setVisible(m_command->isVisible());
}
