#pragma once

#include "layout/SkinElements.h"

#include <QObject>
#include <array>

class PreviewControls;
class ScreenMapping;
class SelectionOverlay;
class TForm1;

// Editing the layout directly on the two screen previews: the selection outline on both screens,
// moving and resizing with the mouse, nudging with the keyboard and the menu "&Element". It works
// beside the window's own commands and through them: selecting is the click handler, showing a
// rectangle is fill_value_fields.
class DirectEditing : public QObject
{
    Q_OBJECT

public:
    // Builds the overlays above the window's preview controls and the menu "&Element" before
    // "&Info"; create it once the window's controls, menu and commands are in place.
    explicit DirectEditing(TForm1& form);

    // The one mapping between screen pixels and widget pixels of both previews.
    ScreenMapping& mapping() { return *m_mapping; }

    // The overlay above the screen panel's controls, or nullptr for any other widget.
    SelectionOverlay* overlayOn(const QWidget* screen) const;

signals:
    // A finished drag, resize or nudge changed the element's rectangle from before to after; the
    // element's controls already hold after. A cancelled gesture, or one that ends where it
    // began, sends nothing.
    void elementEdited(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& before,
                       const tarvilo::TElementRect& after);

private:
    void showSelection();

    TForm1& m_form;
    PreviewControls& m_previews;
    ScreenMapping* m_mapping;
    std::array<SelectionOverlay*, 2> m_overlays{};
};
