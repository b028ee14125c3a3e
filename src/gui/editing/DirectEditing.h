// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QObject>
#include <array>

class ElementMenu;
class PreviewControls;
class PreviewGesture;
class ScreenMapping;
class SelectionOverlay;
class TForm1;

// Editing the layout directly on the two screen previews: the selection outline on both screens,
// moving and resizing with the mouse, nudging with the keyboard and the menu "&Element". It works
// beside the window's own commands and through them: selecting is the click handler
// btn_routeClick, showing a rectangle is fill_value_fields.
class DirectEditing : public QObject
{
    Q_OBJECT

public:
    // Builds the overlays above the window's preview controls and the menu "&Element" before
    // "&Info"; create it once the window's controls, menu and commands are in place.
    explicit DirectEditing(TForm1& form);

    // The one mapping between screen pixels and widget pixels of both previews.
    ScreenMapping& mapping() { return *m_mapping; }

    // The overlays above the schematic screen and the map screen.
    const std::array<SelectionOverlay*, 2>& overlays() const { return m_overlays; }

    ElementMenu& menu() { return *m_menu; }

    // Selects the element as a click on its first control does.
    void select(const tarvilo::TSkinElement& element);

    // Selects the element that many places further in catalogue order, round at the ends; with
    // no element selected, 1 selects the first and -1 the last.
    void step(int places);

    // Moves the selected element by dx, dy screen pixels, saturating at the 32-bit limits, and
    // shows its rectangle in the value fields; nothing without a selected element or while a
    // drag or resize holds one.
    void nudge(int dx, int dy);

    // Ends a drag or resize in progress where it stands, as a release there would.
    void endGesture();

    // How an element was edited: by a drag or resize with the mouse, or by a nudge.
    enum class Edit { Gesture, Nudge };

signals:
    // A finished drag, resize or nudge changed the element's rectangle from before to after; the
    // element's controls already hold after. A cancelled gesture, or one that ends where it
    // began, sends nothing.
    void elementEdited(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                       const tarvilo::TElementRect& after, DirectEditing::Edit edit);

    // A drag or resize has taken an element under the mouse (active) or let it go.
    void gestureActiveChanged(bool active);

private:
    void selectControl(tarvilo::PreviewControl control);
    void showSelection();

    TForm1& m_form;
    PreviewControls& m_previews;
    ScreenMapping* m_mapping;
    std::array<SelectionOverlay*, 2> m_overlays{};
    PreviewGesture* m_gesture;
    ElementMenu* m_menu;
};
