// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <vector>

class ElementSelection;
class PreviewControls;
class QMouseEvent;
class ScreenMapping;
class SelectionOverlay;
class QWidget;

// Selecting elements with a frame drawn on a screen. A left press where no control is that moves
// at least the drag distance draws the frame in the screen's overlay; the release selects every
// element with a control on that screen that the frame touches, or adds them to the selection
// when Shift or Ctrl was held at the press. Of the elements it newly selects, the one whose
// centre lies nearest the press point becomes active. A press released before it moved that far
// changes nothing.
class FrameSelection : public QObject
{
    Q_OBJECT

public:
    // Frames drawn over the overlays' screen panels, whose preview controls previews holds.
    FrameSelection(PreviewControls& previews, ElementSelection& selection,
                   const ScreenMapping& mapping, std::vector<SelectionOverlay*> overlays,
                   QObject* parent = nullptr);

    // Starts frames from presses on the widget: a screen panel or its background picture.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(QWidget* source, const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void release();
    void select(const QRect& frame);
    QRect frameTo(QPoint globalPosition) const;

    PreviewControls& m_previews;
    ElementSelection& m_selection;
    const ScreenMapping& m_mapping;
    std::vector<SelectionOverlay*> m_overlays;

    SelectionOverlay* m_overlay = nullptr; // while a press lasts
    QPoint m_pressedAt;                    // panel pixels
    bool m_adding = false;
    bool m_drawing = false;
};
