// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/preview/GuideLine.h"

#include <QObject>
#include <cstddef>
#include <vector>

// The designer's guides, lines across both screens at whole screen pixels that elements snap
// to: view state, never part of the layout or its history. Hidden guides stay, but neither show
// nor snap.
class RulerGuides : public QObject
{
    Q_OBJECT

public:
    // The most guides kept; more are not added.
    static constexpr std::size_t MaxCount = 100;

    explicit RulerGuides(QObject* parent = nullptr);

    // Every guide, in the order added.
    const std::vector<GuideLine>& all() const { return m_guides; }

    // The guides that show and snap: all while shown, else none.
    const std::vector<GuideLine>& active() const;

    bool isShown() const { return m_shown; }

    // Adds the guide, unless the same one is there or MaxCount are; returns its index, or -1.
    int add(const GuideLine& guide);

    // Puts the guide at index elsewhere.
    void move(std::size_t index, std::int64_t position);

    // Removes the guide at index.
    void remove(std::size_t index);

    // Replaces every guide by these (at most MaxCount, each once).
    void setAll(const std::vector<GuideLine>& guides);

    // Removes every guide.
    void clear() { setAll({}); }

    // The guides that an element's edge or centre now lies on, highlighted while it does.
    void setHighlighted(const std::vector<GuideLine>& guides);
    const std::vector<GuideLine>& highlighted() const { return m_highlighted; }

public slots:
    void setShown(bool shown);

signals:
    // The guides, their showing or the highlighted ones changed.
    void changed();

private:
    std::vector<GuideLine> m_guides;
    std::vector<GuideLine> m_highlighted;
    bool m_shown = true;
};
