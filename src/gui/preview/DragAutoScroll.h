// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <vector>

class QMouseEvent;
class QScrollArea;
class QWidget;

// Scrolls the page under a drag: while the left button, pressed on a watched widget, has moved
// the pointer at least the drag distance and holds it near an edge of the scroll area around the
// widget, or beyond it, the area scrolls that way, the faster the further out. After each step the
// dragged widget sees the pointer move again where it stands, so that what it drags follows the
// page. Outside a scroll area nothing scrolls.
class DragAutoScroll : public QObject
{
    Q_OBJECT

public:
    // How close to an edge of the viewport the pointer starts the scrolling, in pixels.
    static constexpr int EdgeZone = 24;

    explicit DragAutoScroll(QObject* parent);

    // Scrolls under drags that begin on the widget or one of its children.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isWatched(const QObject* object) const;
    void follow(QWidget* target, const QMouseEvent& event);
    void stop();
    void step();
    // Pixels per step along each axis for the pointer where it is; 0 away from the edges.
    QPoint speed() const;

    std::vector<QWidget*> m_watched;
    QPointer<QWidget> m_target;
    QPointer<QScrollArea> m_area;
    QPoint m_pressedAt;
    QPoint m_pointer;
    Qt::KeyboardModifiers m_modifiers;
    QTimer m_timer;
};
