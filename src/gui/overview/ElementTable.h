// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QDockWidget>
#include <optional>

class ElementSelection;
class ElementTableModel;
class LayoutComparison;
class LayoutHistory;
class LayoutWarnings;
class PreviewControls;
class QAction;
class QItemSelection;
class StatusField;
class QSortFilterProxyModel;
class QTableView;

// The element table, docked beside the screens, made hidden and widened by its edge: the layout
// as rows that sort by any column, whose selection is the previews' selection (the current row is
// the active element), whose number cells edit the layout in place, and which copies its rows to
// the clipboard and pastes rows from it as tab-separated text. Every change is one step of the
// history.
class ElementTable : public QDockWidget
{
    Q_OBJECT

public:
    ElementTable(PreviewControls& previews, ElementSelection& selection, LayoutHistory& history,
                 const LayoutWarnings& warnings, const LayoutComparison& comparison,
                 QWidget* parent = nullptr);

    // "Kopieren" (Ctrl+C) and "Einfügen" (Ctrl+V), while the table has the focus.
    QAction* copyAction() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }

    QTableView* view() const { return m_view; }
    ElementTableModel& model() const { return *m_model; }

    // What the last paste or cell edit found wrong, "" when nothing.
    QString message() const;

    // Shows width and height also in millimetres for that diagonal (nullopt: not).
    void setDiagonal(std::optional<double> diagonal);

    // The selected rows as RectRowsText, in the order the table shows them.
    QString selectedRowsText() const;

    // Gives each element named in the text its rectangle, all as one step, as RectRows reads
    // the text; a text it refuses changes nothing and shows which line is wrong.
    void pasteText(const QString& text);

signals:
    // An edit or a paste has given the active element a new rectangle.
    void activeEdited();

private:
    void createView();
    void createActions();
    void copy();
    void showSelection();
    void takeSelection();
    void showMessage(const QString& text);

    PreviewControls& m_previews;
    ElementSelection& m_selection;
    LayoutHistory& m_history;
    ElementTableModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view = nullptr;
    StatusField* m_message = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    bool m_showingSelection = false;
};
