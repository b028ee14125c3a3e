// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

class QMouseEvent;
class QWidget;
class Ruler;
class RulerGuides;
class ScreenMapping;

// Placing guides with the mouse: a press on a ruler drags a new guide out onto the screens (from
// the top ruler a horizontal one, from the left a vertical one), a press on a shown guide over a
// screen takes it along, and a guide dropped back onto its ruler is removed. A guide lies on the
// whole screen pixel edge nearest the pointer and never beyond the screen's far edge. A press on
// a guide takes precedence over the elements beneath it.
class GuideDragging : public QObject
{
    Q_OBJECT

public:
    // Watches the rulers and the screens with their controls; install it after the other watchers
    // of the screens, so that a press on a guide reaches it first.
    GuideDragging(RulerGuides& guides, const ScreenMapping& mapping,
                  const std::vector<Ruler*>& rulers, const std::vector<QWidget*>& screens,
                  QObject* parent);

    // Whether a guide follows the mouse.
    bool isDragging() const { return m_source != nullptr; }

    // How close to a guide, in widget pixels, a press takes it.
    static constexpr int GrabReach = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(QWidget* source, const QMouseEvent& event);
    void drag(QPoint global);
    void end();
    // The screen edge nearest the global point along the guide's axis, on m_screen.
    std::int64_t positionAt(QPoint global) const;
    QWidget* screenOf(QWidget* widget) const;

    RulerGuides& m_guides;
    const ScreenMapping& m_mapping;
    std::vector<Ruler*> m_rulers;
    std::vector<QWidget*> m_screens;
    QWidget* m_source = nullptr;
    QWidget* m_screen = nullptr;
    Qt::Orientation m_orientation = Qt::Horizontal;
    // The guide being dragged, while it lies on the screen.
    std::optional<std::size_t> m_index;
};
