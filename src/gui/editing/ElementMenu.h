// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QMenu>
#include <array>
#include <vector>

class QAction;
class QActionGroup;

// The menu "&Element": the twenty elements by their section names in catalogue order, the
// active one checked; the next and the previous element (Alt+Bild↓, Alt+Bild↑); selecting all
// elements (Ctrl+Shift+A) and none (Ctrl+Shift+D); and moving the selected elements by 1
// pixel (Alt+arrow) or 10 pixels (Alt+Shift+arrow, or Alt+Shift+W, A, S, D), greyed out while
// none is. It only asks: the window decides what choosing, selecting and moving do.
class ElementMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ElementMenu(QWidget* parent = nullptr);

    // Checks the element's entry, or none, and enables moving while there is one.
    void showActive(const tarvilo::TSkinElement* element);

    // Marks the entry of the element at that catalogue index with a warning icon and the finding
    // as its status tip; an empty finding removes both.
    void showFinding(std::size_t index, const QString& finding);

    // Shows the text as the tooltip of the entry of the element at that catalogue index.
    void showToolTip(std::size_t index, const QString& text);

    // Places the menu of commands on the selection after the entries that move it.
    void addSelectionMenu(QMenu* menu);

    // "Alle aus&wählen" and "Auswahl auf&heben".
    QAction* selectAll() const { return m_selectAll; }
    QAction* clearSelection() const { return m_clearSelection; }

    // The entry of the element at that catalogue index.
    QAction* elementAction(std::size_t index) const { return m_elements[index]; }

signals:
    // The entry of the element was chosen.
    void elementChosen(const tarvilo::TSkinElement& element);

    // Step to the element that many places further in catalogue order (-1 or 1).
    void stepRequested(int places);

    // Move the active element by dx, dy screen pixels.
    void nudgeRequested(int dx, int dy);

private:
    void createStepActions();
    void createSelectionActions();
    void createNudgeActions();
    void createElementActions();

    QActionGroup* m_group;
    QAction* m_selectAll = nullptr;
    QAction* m_clearSelection = nullptr;
    QAction* m_elementsStart = nullptr;
    std::vector<QAction*> m_nudges;
    std::array<QAction*, tarvilo::SkinElementCount> m_elements{};
};
