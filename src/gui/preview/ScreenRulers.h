// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>
#include <vector>

class PreviewZoom;
class Ruler;
class ScreenMapping;
class QWidget;

// The rulers above and left of each screen, hidden until shown: shown, the zoom makes room for
// them, and while the pointer is over a screen both of its rulers mark the pointer's place.
class ScreenRulers : public QObject
{
    Q_OBJECT

public:
    // Rulers for each of the screen panels, made hidden.
    ScreenRulers(const ScreenMapping& mapping, PreviewZoom& zoom,
                 const std::vector<QWidget*>& screens, QObject* parent);

    bool isShown() const { return m_shown; }

    // The rulers, above and left of each screen in the order given.
    const std::vector<Ruler*>& rulers() const { return m_rulers; }

    // The screen pixel under the pointer, nowhere while it is over no screen.
    std::optional<QPoint> pointer() const { return m_pointer; }

public slots:
    // Shows or hides the rulers, the window growing or shrinking by them.
    void setShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* screen);
    void showPointer(const QWidget* screen, std::optional<QPoint> pointer);

    const ScreenMapping& m_mapping;
    PreviewZoom& m_zoom;
    std::vector<QWidget*> m_screens;
    std::vector<Ruler*> m_rulers;
    std::optional<QPoint> m_pointer;
    bool m_shown = false;
};
