// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QAbstractTableModel>
#include <optional>

class LayoutComparison;
class LayoutWarnings;
class PreviewControls;

// The layout as a table: one row per element in catalogue order, the columns Element,
// Bildschirme ("Karte", "Schema" or "beide"), Breite, Höhe, X, Y, with a device diagonal width
// and height in millimetres, while a comparison the four values in the other file, and Hinweise,
// the findings while the warnings are shown. The four values can be edited; the model only asks
// for the change (valueEdited), which comes back through the controls.
class ElementTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The value columns, in the order of the rectangle's fields.
    enum Column { ElementColumn, ScreensColumn, WidthColumn, HeightColumn, XColumn, YColumn };

    // The role by which a column sorts: numbers as numbers.
    static constexpr int SortRole = Qt::UserRole;

    ElementTableModel(const PreviewControls& previews, const LayoutWarnings& warnings,
                      const LayoutComparison& comparison, QObject* parent = nullptr);

    // The element of the row.
    static const tarvilo::TSkinElement& element(int row);

    // The row of the element.
    static int row(const tarvilo::TSkinElement& element);

    // The column of the field's size in millimetres (WidthColumn or HeightColumn); -1 without a
    // device diagonal.
    int millimetreColumn(int field) const;

    // The column of the other file's value of the field (WidthColumn … YColumn); -1 while no
    // comparison is.
    int comparisonColumn(int field) const;

    // The column Hinweise.
    int findingsColumn() const;

    // Shows width and height also in millimetres for that diagonal in inches (nullopt: not).
    void setDiagonal(std::optional<double> diagonal);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The user gave one value of the element: rect is its rectangle with that value.
    void valueEdited(const tarvilo::TSkinElement& element, const tarvilo::TElementRect& rect);

private:
    // What a column shows: a value of the layout, a size in millimetres or a value of the other
    // file, each of the field (WidthColumn … YColumn), or something of its own (field -1).
    enum class Kind { Own, Value, Millimetres, Compared };
    struct ColumnKind
    {
        Kind kind;
        int field;
    };
    ColumnKind kindOf(int column) const;
    int millimetreColumns() const;

    QVariant display(const tarvilo::TSkinElement& element, int column) const;
    QVariant sortKey(const tarvilo::TSkinElement& element, int column) const;
    bool marked(const tarvilo::TSkinElement& element, int column) const;
    void comparisonChanged();

    const PreviewControls& m_previews;
    const LayoutWarnings& m_warnings;
    const LayoutComparison& m_comparison;
    std::optional<double> m_diagonal;
    bool m_comparing;
};
