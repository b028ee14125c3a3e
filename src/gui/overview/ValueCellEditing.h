// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Edits the number cells of a table in a plain text field and gives the model exactly the value
// typed, as a paste takes it (ParseRectValue), or refuses the text whole and leaves the cell as it
// was: a spin box would silently drop the characters it cannot take ("1e3" would become 13).
class ValueCellEditing : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    // The text typed into the cell is no value; message says why, in German.
    void refused(const QString& message) const;
};
