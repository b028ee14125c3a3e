// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/SelectionCommands.h"

#include "gui/editing/ArrangeMenu.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/PreviewContextMenu.h"
#include "gui/editing/SelectionArranger.h"
#include "gui/form/PreviewControls.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"

#include <QAction>
#include <vector>

// Wires the selection to the menus that act on it. The constructor creates the arrange menu, the
// arranger and the context menu, and connects them so that a chosen arrangement goes from the menu
// to the arranger and comes out as a signal. Resetting and selecting by right-click are only
// passed on as signals for the owner to carry out. Changes of the selection flow back to keep the
// commands' state current.
SelectionCommands::SelectionCommands(PreviewControls& previews, ElementSelection& selection,
                                     LayoutHistory& history, ElementMenu& elementMenu,
                                     std::initializer_list<QWidget*> screens, QWidget* window)
    : QObject(window), m_selection(selection), m_arrangeMenu(new ArrangeMenu(window)),
      m_arranger(new SelectionArranger(previews, selection, history, this)),
      m_contextMenu(new PreviewContextMenu(previews, selection, window)),
      m_resetElement(new QAction(QStringLiteral("Element zurücksetzen"), this))
{
    elementMenu.addSelectionMenu(m_arrangeMenu);
    connect(m_arrangeMenu, &ArrangeMenu::arrangeRequested, m_arranger, &SelectionArranger::arrange);
    connect(m_arranger, &SelectionArranger::arranged, this, &SelectionCommands::arranged);
    connect(elementMenu.selectAll(), &QAction::triggered, this, &SelectionCommands::selectAll);
    connect(elementMenu.clearSelection(), &QAction::triggered, &m_selection,
            &ElementSelection::clear);

    // The reset action belongs to this object and is added directly, while the other commands live
    // in other menus and get mirrored entries. The order of these calls is the order in the menu.
    m_contextMenu->addAction(m_resetElement);
    m_contextMenu->addCommands(*m_arrangeMenu);
    m_contextMenu->addCommand(elementMenu.clearSelection());
    connect(m_resetElement, &QAction::triggered, this, &SelectionCommands::resetRequested);
    connect(m_contextMenu, &PreviewContextMenu::selectRequested, this,
            &SelectionCommands::selectRequested);
    // Both controls of a pair are watched, so either opens the menu.
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
        for (const tarvilo::PreviewControl control : tarvilo::ElementControls(element))
            m_contextMenu->watch(previews.widget(control));
    }
    for (QWidget* screen : screens)
        m_contextMenu->watch(screen);

    connect(&m_selection, &ElementSelection::changed, this, &SelectionCommands::showSelection);
    // The signal tells only of later changes, so the state at the start is shown by hand.
    showSelection();
}

void SelectionCommands::selectAll()
{
    std::vector<const tarvilo::TSkinElement*> all;
    for (const tarvilo::TSkinElement& element : tarvilo::SkinElements)
        all.push_back(&element);
    // The active element is passed along, so that selecting everything need not move the activity
    // to another one.
    m_selection.select(all, m_selection.active(), false);
}

void SelectionCommands::showSelection()
{
    m_arrangeMenu->showSelectionSize(m_selection.size());
    // Resetting needs an active element, so without one the entry is disabled.
    m_resetElement->setEnabled(m_selection.active() != nullptr);
}
