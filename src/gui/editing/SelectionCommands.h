// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PreviewControl.h"

#include <QObject>

class ArrangeMenu;
class ElementMenu;
class ElementSelection;
class LayoutHistory;
class PreviewContextMenu;
class PreviewControls;
class QAction;
class QWidget;
class SelectionArranger;

// The commands on the selected elements: the menu "&Anordnen" in the menu "&Element" and what it
// does, selecting all elements or none, and the context menu of the two screens, which offers
// "Element zurücksetzen", the arranging commands and "Auswahl aufheben".
class SelectionCommands : public QObject
{
    Q_OBJECT

public:
    // Commands on the selection of the elements whose controls previews holds, on the screen
    // panels given; each change is a step of history.
    SelectionCommands(PreviewControls& previews, ElementSelection& selection,
                      LayoutHistory& history, ElementMenu& elementMenu,
                      std::initializer_list<QWidget*> screens, QWidget* window);

    ArrangeMenu& arrangeMenu() { return *m_arrangeMenu; }
    PreviewContextMenu& contextMenu() { return *m_contextMenu; }

    // The context menu's "Element zurücksetzen".
    QAction* resetElement() const { return m_resetElement; }

signals:
    // The control is to be selected as a click on it selects it.
    void selectRequested(tarvilo::PreviewControl control);

    // The active element is to be put back to its default as "Element zurücksetzen" does.
    void resetRequested();

    // An arranging command has given the selected elements new rectangles.
    void arranged();

private:
    void selectAll();
    void showSelection();

    ElementSelection& m_selection;
    ArrangeMenu* m_arrangeMenu;
    SelectionArranger* m_arranger;
    PreviewContextMenu* m_contextMenu;
    QAction* m_resetElement;
};
