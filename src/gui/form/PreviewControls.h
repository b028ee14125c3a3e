// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ControlRects.h"
#include "layout/PreviewControl.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <optional>

class BiControl;
class QWidget;
struct PreviewFace;

// The 27 preview controls of the two screens, created at their design rectangles in the stacking
// order of each screen. The layout model reads and sets the layout through this, never through
// the widgets themselves. For assistive technology each control is named by its element's section
// (or by what it shows, where it stands for no element) and described by its rectangle, as
// "48 × 35 an 192, 34".
class PreviewControls final : public QObject, public tarvilo::ControlRects
{
    Q_OBJECT

public:
    // Creates the controls on the two screen panels, which own them.
    PreviewControls(QWidget* schematicScreen, QWidget* mapScreen, QObject* parent = nullptr);

    tarvilo::TElementRect rect(tarvilo::PreviewControl control) const override;
    void setRect(tarvilo::PreviewControl control, const tarvilo::TElementRect& rect) override;
    void beginChanges() override;
    void endChanges() override;

    // The widget that stands for the control.
    BiControl* widget(tarvilo::PreviewControl control) const;

    // The control that the widget stands for, or none.
    std::optional<tarvilo::PreviewControl> controlOf(const QObject* widget) const;

    // The topmost control on the screen panel whose widget holds the point (panel pixels).
    std::optional<tarvilo::PreviewControl> controlAt(const QWidget* screen, QPoint point) const;

signals:
    // The control was clicked with the left button.
    void clicked(tarvilo::PreviewControl control);

    // The control was given a rectangle, whatever gave it.
    void rectChanged(tarvilo::PreviewControl control);

    // The layout has changed: after each rectChanged(), or once after all of those of the changes
    // held together by a RectChanges.
    void layoutChanged();

private:
    void create(const PreviewFace& face, QWidget* screen);

    std::array<BiControl*, tarvilo::PreviewControlCount> m_widgets{};
    int m_heldChanges = 0;
    bool m_changedMeanwhile = false;
};
