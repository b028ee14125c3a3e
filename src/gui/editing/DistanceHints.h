// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <vector>

class DistanceOverlay;
class ElementSelection;
class PreviewControls;
class QWidget;

// While Alt is held with an element selected and the pointer over a screen, the gaps between the
// active element and the element under the pointer, or the screen's edges where there is none or
// it is the active one, drawn on that screen. Nothing changes; an Alt let go after showing gaps
// does not open the menu.
class DistanceHints : public QObject
{
    Q_OBJECT

public:
    // Shows the gaps on the overlays, one over each screen panel, for the pointer over those
    // panels and their controls.
    DistanceHints(PreviewControls& previews, const ElementSelection& selection,
                  const std::vector<DistanceOverlay*>& overlays, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    bool key(const QEvent& event);

    PreviewControls& m_previews;
    const ElementSelection& m_selection;
    std::vector<DistanceOverlay*> m_overlays;
    bool m_alt = false;
    bool m_shown = false;
    // The screen panel under the pointer and the widget on it under the pointer.
    QWidget* m_screen = nullptr;
    QWidget* m_hovered = nullptr;
};
