// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <vector>

class QFrame;
class QScrollArea;
class QWidget;

// The column of widgets between the two screens, kept in view while the page around it scrolls:
// the column leaves its place only as far as the visible part of the page requires, so that only
// the screens scroll. Where it then covers a screen, it stands raised on a backdrop of its own and
// takes the clicks there; back at its place, the page's stacking is as it was.
class PinnedColumn : public QObject
{
    Q_OBJECT

public:
    // Takes the column's widgets, children of one page, at their design places.
    PinnedColumn(const std::vector<QWidget*>& parts, QObject* parent);

    // Sets the column's place to its design place moved right by shift pixels.
    void setShift(int shift);

    // Keeps the column within the part of the page that scroller shows; nullptr leaves the column
    // at its place.
    void follow(QScrollArea* scroller);

private:
    struct Part
    {
        QWidget* widget = nullptr;
        QPoint design;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The rectangle on the page that the column's widgets span where they stand now.
    QRect placedRect() const;
    void place();
    QPoint intoView(const QRect& column) const;
    // Raises the column on its backdrop above the screens while it covers one, else restores the
    // stacking.
    void raiseAbove(bool covering);

    std::vector<Part> m_parts;
    QWidget* m_page;
    QFrame* m_backdrop;
    QPointer<QScrollArea> m_scroller;
    int m_shift = 0;
    // The page's widgets from lowest to highest before the column was raised.
    std::vector<QPointer<QWidget>> m_stacking;
};
