// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QObject>
#include <QString>

class ElementSelection;
class LayoutComparison;
class LayoutFileDialog;
class LayoutHistory;
class PreviewControls;
class StatusField;
class QAction;
class QWidget;

// The commands of a comparison: "&Vergleichen mit …" asks for a layout file to compare with,
// "Vergleich be&enden" ends it, "Aus dem Vergleich &übernehmen" gives the selected elements their
// rectangles in that file as one step of the history, "Nächster &Unterschied" (F8) and
// "Vorheriger Unte&rschied" (Shift+F8) select the differing elements in turn; with a label for
// the status bar that says how many elements differ.
class ComparisonCommands : public QObject
{
    Q_OBJECT

public:
    ComparisonCommands(PreviewControls& previews, ElementSelection& selection,
                       LayoutHistory& history, LayoutComparison& comparison, QWidget* window);

    QAction* compareAction() const { return m_compare; }
    QAction* endAction() const { return m_end; }
    QAction* takeOverAction() const { return m_takeOver; }
    QAction* nextDifferenceAction() const { return m_nextDifference; }
    QAction* previousDifferenceAction() const { return m_previousDifference; }

    // The comparison's summary for the status bar, hidden while there is none.
    StatusField* statusLabel() const { return m_status; }

    // Compares with the file as choosing it in the dialog does: a file that cannot be read
    // changes nothing and is said in the error display, with why.
    void compareWith(const QString& fileName);

    // The line of the element's tooltip: its rectangle in the file compared with, "" while none
    // is or for an element the file does not store.
    QString toolTipLine(const tarvilo::TSkinElement& element) const;

signals:
    // "Aus dem Vergleich übernehmen" has given the active element a new rectangle.
    void activeTakenOver();

private:
    void chooseFile();
    void takeOver();
    // Selects the differing element that follows the active one in file order (step 1) or goes
    // before it (step -1), from the other end past the last.
    void selectDifference(int step);
    void showState();

    PreviewControls& m_previews;
    ElementSelection& m_selection;
    LayoutHistory& m_history;
    LayoutComparison& m_comparison;
    QWidget* m_window;
    LayoutFileDialog* m_dialog = nullptr;
    QAction* m_compare;
    QAction* m_end;
    QAction* m_takeOver;
    QAction* m_nextDifference;
    QAction* m_previousDifference;
    StatusField* m_status;
};
