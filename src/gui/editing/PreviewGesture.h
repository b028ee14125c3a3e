// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editing/ElementEdit.h"
#include "gui/editing/GestureGeometry.h"
#include "layout/SkinElements.h"

#include <QObject>
#include <QPoint>
#include <optional>
#include <vector>

class DistanceOverlay;
class ElementSelection;
class PreviewControls;
class RulerGuides;
class QMouseEvent;
class QKeyEvent;
class ScreenMapping;
class SelectionOverlay;

// Moving and resizing elements with the mouse on the screen previews. A left press on an
// element's control that moves at least the drag distance selects the element as a click would
// and then moves it, both controls of a pair together; when the element is one of several
// selected, it becomes the active one and all of them move together. A press on a handle of the
// selection that moves as far resizes the active element. Less movement leaves the press a
// click: on a control the control's own, on a handle a click on the topmost control beneath it.
// A press with Shift or Ctrl on a control adds its element to the selection or takes it out,
// and drags the selection when it moves. Escape puts the elements back while the button is
// held; Ctrl turns snapping off and Shift keeps a move on one axis. The watched widgets are the
// ones given to watch(). A gesture ends where it stands, as at a release there, when the window
// is deactivated, as by a dialog.
class PreviewGesture : public QObject
{
    Q_OBJECT

public:
    // Gestures on the previews' controls and the overlays' handles, which belong to the active
    // element of the selection. The window owns the gesture.
    PreviewGesture(PreviewControls& previews, const ScreenMapping& mapping,
                   std::vector<SelectionOverlay*> overlays,
                   std::vector<DistanceOverlay*> spacingOverlays, ElementSelection& selection,
                   QWidget* window);

    // Starts gestures from presses on the widget: a preview control or a selection handle.
    void watch(QWidget* widget);

    bool isActive() const { return m_state == State::Active; }

    // Ends a press or gesture where it stands, as a release there would; nothing without one.
    void interrupt();

    // Edges and centre lines snap also to the shown guides, which are highlighted while they do.
    void snapToGuides(RulerGuides& guides) { m_guides = &guides; }

signals:
    // The press on the control became a gesture, or the press on a handle a click on the control.
    void selectRequested(tarvilo::PreviewControl control);

    // The element under the mouse took the rectangle during a gesture, or took it back when it
    // was cancelled.
    void rectShown(const tarvilo::TElementRect& rect);

    // The element has come under the mouse (active) or is free again: released, cancelled or ended
    // by a new press.
    void activeChanged(bool active);

    // The button was released after the gesture took the element from before to after.
    void finished(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                  const tarvilo::TElementRect& after);

    // The button was released after a gesture moved several elements, each as edits tells.
    void groupFinished(const std::vector<ElementEdit>& edits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Pressed, Active, Cancelled };
    // A press with Shift or Ctrl toggles its element in the selection rather than clicking.
    enum class Press { Plain, Toggling };

    bool press(QWidget* source, const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(const QMouseEvent& event);
    bool key(const QKeyEvent& event);
    bool begin();
    void take(const tarvilo::TSkinElement& element);
    // Shows the snap lines and the gaps of an equal spacing on the screen, highlighting guides.
    void showSnaps(const std::vector<GuideLine>& lines,
                   const std::vector<tarvilo::Distance>& spacings);
    // Gives each element of the group its rectangle in rects, in order; true if one changed.
    bool placeGroup(const std::vector<tarvilo::TElementRect>& rects);
    void step(QPoint globalPosition, Qt::KeyboardModifiers modifiers);
    void cancel();
    void finish();
    void end();
    void setState(State state);
    QPoint screenPoint(QPoint globalPosition) const;
    // The lines to snap to and the other elements' rectangles on the gesture's screen.
    void collectSnapTargets();

    PreviewControls& m_previews;
    const ScreenMapping& m_mapping;
    SelectionOverlay* overlayOn(const QWidget* screen) const;

    std::vector<SelectionOverlay*> m_overlays;
    std::vector<DistanceOverlay*> m_spacingOverlays;
    ElementSelection& m_selection;
    QObject* m_keys;

    State m_state = State::Idle;
    Press m_press = Press::Plain;
    QWidget* m_source = nullptr;
    QWidget* m_screen = nullptr;
    Qt::Edges m_edges;
    QPoint m_pressedAt; // global
    // Where the press was on its screen, in screen pixels: the page may scroll beneath the mouse.
    QPoint m_pressedOnScreen;
    QPoint m_pointer; // global, at the last step
    // The element under the mouse, and every element the gesture moves (it among them) from
    // where it began to where it is now.
    const tarvilo::TSkinElement* m_element = nullptr;
    std::vector<ElementEdit> m_group;
    SnapLines m_snapLines;
    std::vector<tarvilo::TElementRect> m_neighbours;
    RulerGuides* m_guides = nullptr;
};
