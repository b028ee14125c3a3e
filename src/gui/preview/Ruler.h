// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

class ScreenMapping;

// A ruler along the top or the left edge of one screen panel, in the navigation screen's pixels
// as the zoom shows them: a tick every five pixels at 100 %, every two at 200 % and every pixel
// from 300 %, numbered every 50, 20 and 10 pixels, and the pointer's place marked. It stands
// beside the panel in its parent, outside the panel, and follows the panel's place and size.
class Ruler : public QWidget
{
    Q_OBJECT

public:
    // How far a ruler reaches out from its screen, in widget pixels.
    static constexpr int Thickness = 16;

    // The ruler above the screen (Qt::Horizontal, counting x) or left of it (Qt::Vertical,
    // counting y); hidden until shown.
    Ruler(Qt::Orientation orientation, const ScreenMapping& mapping, QWidget* screen);

    Qt::Orientation orientation() const { return m_orientation; }
    QWidget* screenPanel() const { return m_screen; }

    // Marks the pointer at that screen coordinate, or nowhere; redraws only what changed.
    void setPointer(std::optional<int> position);
    std::optional<int> pointer() const { return m_pointer; }

    // The screen pixels between ticks and between numbers at the zoom factor.
    static int tickStep(int zoom);
    static int numberStep(int zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void nameAfterPointer();
    // The ruler's strip of widget pixels that shows the screen coordinate.
    QRect markRect(int position) const;

    Qt::Orientation m_orientation;
    const ScreenMapping& m_mapping;
    QWidget* m_screen;
    std::optional<int> m_pointer;
};
