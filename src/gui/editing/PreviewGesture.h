// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editing/GestureGeometry.h"
#include "layout/SkinElements.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <vector>

class PreviewControls;
class QMouseEvent;
class QKeyEvent;
class ScreenMapping;
class SelectionOverlay;

// Moving and resizing an element with the mouse on the screen previews. A left press on an
// element's control that moves at least the drag distance selects the element as a click would
// and then moves it, both controls of a pair together; a press on a handle of the selection that
// moves as far resizes the selected element. Less movement leaves the press a click: on a
// control the control's own, on a handle a click on the topmost control beneath it. Escape puts
// the element back while the button is held; Ctrl turns snapping off and Shift keeps a move on
// one axis. The watched widgets are the ones given to watch(). A gesture ends where it stands, as
// at a release there, when the window is deactivated, as by a dialog.
class PreviewGesture : public QObject
{
    Q_OBJECT

public:
    // Gestures on the previews' controls and the overlays' handles; activeElement tells which
    // element the handles belong to. The window owns the gesture.
    PreviewGesture(PreviewControls& previews, const ScreenMapping& mapping,
                   std::vector<SelectionOverlay*> overlays,
                   std::function<const tarvilo::TSkinElement*()> activeElement, QWidget* window);

    // Starts gestures from presses on the widget: a preview control or a selection handle.
    void watch(QWidget* widget);

    bool isActive() const { return m_state == State::Active; }

    // Ends a press or gesture where it stands, as a release there would; nothing without one.
    void interrupt();

signals:
    // The press on the control became a gesture, or the press on a handle a click on the control.
    void selectRequested(tarvilo::PreviewControl control);

    // The element took the rectangle during a gesture, or took it back when it was cancelled.
    void rectShown(const tarvilo::TElementRect& rect);

    // The element has come under the mouse (active) or is free again: released, cancelled or ended
    // by a new press.
    void activeChanged(bool active);

    // The button was released after the gesture took the element from before to after.
    void finished(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                  const tarvilo::TElementRect& after);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Pressed, Active, Cancelled };

    bool press(QWidget* source, const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(const QMouseEvent& event);
    bool key(const QKeyEvent& event);
    bool begin();
    void step(QPoint globalPosition, Qt::KeyboardModifiers modifiers);
    void cancel();
    void finish();
    void end();
    void setState(State state);
    QPoint screenPoint(QPoint globalPosition) const;
    SnapLines snapLines() const;

    PreviewControls& m_previews;
    const ScreenMapping& m_mapping;
    SelectionOverlay* overlayOn(const QWidget* screen) const;

    std::vector<SelectionOverlay*> m_overlays;
    std::function<const tarvilo::TSkinElement*()> m_activeElement;
    QObject* m_keys;

    State m_state = State::Idle;
    QWidget* m_source = nullptr;
    QWidget* m_screen = nullptr;
    Qt::Edges m_edges;
    QPoint m_pressedAt; // global
    QPoint m_pointer;   // global, at the last step
    const tarvilo::TSkinElement* m_element = nullptr;
    tarvilo::TElementRect m_start;
    tarvilo::TElementRect m_current;
    SnapLines m_snapLines;
};
