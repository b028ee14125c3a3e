// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editing/ElementEdit.h"
#include "layout/SkinElements.h"

#include <QObject>
#include <array>
#include <vector>

class ElementMenu;
class ElementSelection;
class PreviewControls;
class PreviewGesture;
class ScreenMapping;
class SelectionOverlay;
class QWidget;

// Editing the layout directly on the two screen previews: the selection outline on both screens,
// moving and resizing with the mouse, nudging with the keyboard and the menu "&Element". It works
// beside the window's own commands and through them: it asks for a control to be selected as a
// click selects it (selectRequested) and for a rectangle to be shown in the fields (rectShown).
class DirectEditing : public QObject
{
    Q_OBJECT

public:
    // Builds the overlays above the two screen panels, which hold the preview controls, and the
    // menu "&Element", for the window to place; create it once the screens' controls are in place.
    DirectEditing(PreviewControls& previews, ElementSelection& selection, QWidget* schematicScreen,
                  QWidget* mapScreen, QWidget* window);

    // The one mapping between screen pixels and widget pixels of both previews.
    ScreenMapping& mapping() { return *m_mapping; }

    // The overlays above the schematic screen and the map screen.
    const std::array<SelectionOverlay*, 2>& overlays() const { return m_overlays; }

    ElementMenu& menu() { return *m_menu; }

    // Asks for the element to be selected as a click on its first control does.
    void select(const tarvilo::TSkinElement& element);

    // Selects the element that many places further in catalogue order, round at the ends; with
    // no element selected, 1 selects the first and -1 the last.
    void step(int places);

    // Moves every selected element by dx, dy screen pixels, saturating at the 32-bit limits, and
    // shows the active one's rectangle in the value fields; nothing without a selected element or
    // while a drag or resize holds one.
    void nudge(int dx, int dy);

    // Ends a drag or resize in progress where it stands, as a release there would.
    void endGesture();

signals:
    // The control is to be selected as a click on it selects it.
    void selectRequested(tarvilo::PreviewControl control);

    // The fields are to show the rectangle of the active element, which a gesture or nudge gave it.
    void rectShown(const tarvilo::TElementRect& rect);

    // A finished drag, resize or nudge changed the element's rectangle from before to after; the
    // element's controls already hold after. A cancelled gesture, or one that ends where it
    // began, sends nothing.
    void elementEdited(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                       const tarvilo::TElementRect& after, EditKind edit);

    // A finished drag or nudge of several selected elements changed them as edits tells, each
    // element's controls already holding its rectangle after; edits lists every element moved,
    // also one that saturated where it stood.
    void elementsEdited(const std::vector<ElementEdit>& edits, EditKind edit);

    // A drag or resize has taken an element under the mouse (active) or let it go.
    void gestureActiveChanged(bool active);

private:
    void showSelection();

    PreviewControls& m_previews;
    ElementSelection& m_selection;
    ScreenMapping* m_mapping;
    std::array<SelectionOverlay*, 2> m_overlays{};
    PreviewGesture* m_gesture;
    ElementMenu* m_menu;
};
