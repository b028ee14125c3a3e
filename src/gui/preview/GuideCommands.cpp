// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/GuideCommands.h"

#include "gui/preview/AddGuideDialog.h"
#include "gui/preview/RulerGuides.h"
#include "gui/preview/ViewMenu.h"

#include <QAction>

// Ties the guide entries of the view menu to the guides in both directions: an entry acts on the
// guides, and changed() writes their state back into the menu.
GuideCommands::GuideCommands(ViewMenu& menu, RulerGuides& guides, QWidget* window)
    : QObject(window), m_menu(menu), m_guides(guides), m_window(window)
{
    connect(m_menu.addGuide, &QAction::triggered, this, &GuideCommands::add);
    connect(m_menu.removeGuides, &QAction::triggered, &m_guides, &RulerGuides::clear);
    connect(m_menu.showGuides, &QAction::toggled, &m_guides, &RulerGuides::setShown);
    const auto follow = [this] {
        m_menu.removeGuides->setEnabled(!m_guides.all().empty());
        // setChecked() emits toggled() only when the state differs, so the way back through
        // setShown() cannot run in circles.
        m_menu.showGuides->setChecked(m_guides.isShown());
    };
    connect(&m_guides, &RulerGuides::changed, this, follow);
    // changed() tells only of later changes, so the entries take their first state here.
    follow();
}

void GuideCommands::add()
{
    if (const std::optional<GuideLine> guide = AddGuideDialog::ask(m_window)) {
        // A guide added where it cannot be seen would seem lost.
        m_guides.setShown(true);
        m_guides.add(*guide);
    }
}
