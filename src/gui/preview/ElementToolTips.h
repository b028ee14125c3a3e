// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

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

    // A last line from elsewhere (as the element's picture) for the element at a catalogue index;
    // empty for none. Gives every tooltip anew.
    void setFurtherLines(std::function<QString(std::size_t index)> lines);

    // Gives every element's controls their tooltip and announces each.
    void updateAll();

signals:
    // The tooltip of the element at that catalogue index is now text.
    void toolTipChanged(std::size_t index, const QString& text);

private:
    void refresh(std::size_t index);

    PreviewControls& m_previews;
    const LayoutWarnings& m_warnings;
    std::function<QString(std::size_t index)> m_furtherLines;
};
