// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Arrangement.h"

#include <QObject>

class ElementSelection;
class LayoutHistory;
class PreviewControls;

// Carries out the commands of the menu "&Anordnen" on the selected elements, in layout
// coordinates that the two screens share, each as one step of the history named after it; a
// command that changes nothing is no step.
class SelectionArranger : public QObject
{
    Q_OBJECT

public:
    SelectionArranger(PreviewControls& previews, const ElementSelection& selection,
                      LayoutHistory& history, QObject* parent = nullptr);

    // Applies the command to the selection; nothing while too few elements are selected.
    void arrange(tarvilo::ArrangeCommand command);

signals:
    // The command has given the selected elements their new rectangles.
    void arranged();

private:
    PreviewControls& m_previews;
    const ElementSelection& m_selection;
    LayoutHistory& m_history;
};
