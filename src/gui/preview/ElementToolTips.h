// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class LayoutWarnings;
class PreviewControls;

// What a pointer resting on an element shows: on each of its preview controls, and through
// toolTipChanged() for its entry in the menu "&Element", its name and what it is on the device,
// the screens it stands on, its rectangle and, while the warnings are shown, its findings. Kept
// up to date with every change of a control and of the findings.
class ElementToolTips : public QObject
{
    Q_OBJECT

public:
    // Keeps the tooltips up to date from now on; updateAll() gives the first ones.
    ElementToolTips(PreviewControls& previews, const LayoutWarnings& warnings,
                    QObject* parent = nullptr);

    // The tooltip of the element at that catalogue index.
    QString toolTip(std::size_t index) const;

    // Gives every element's controls their tooltip and announces each.
    void updateAll();

    // A further line of an element's tooltip, "" for none.
    using LineSource = std::function<QString(const tarvilo::TSkinElement&)>;

    // Ends every tooltip from now on with the source's line; updateAll() shows it.
    void addLine(LineSource source);

signals:
    // The tooltip of the element at that catalogue index is now text.
    void toolTipChanged(std::size_t index, const QString& text);

private:
    void refresh(std::size_t index);

    PreviewControls& m_previews;
    const LayoutWarnings& m_warnings;
    std::vector<LineSource> m_lines;
};
