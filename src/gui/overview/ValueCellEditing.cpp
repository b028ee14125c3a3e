// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/ValueCellEditing.h"

#include "layout/RectRows.h"

#include <QLineEdit>

// Supplies the text field in which a number cell is edited, fills it from the model and writes the
// parsed number back. The other two methods cast the editor to QLineEdit unchecked, so this method
// must keep making one.
QWidget* ValueCellEditing::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return editor;
}

void ValueCellEditing::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // EditRole gives the bare number, without the formatting of the display.
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void ValueCellEditing::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
    // Only text that parses reaches the model; otherwise setData() is not called and the signal
    // below names the column and the text.
    if (const auto value = tarvilo::ParseRectValue(text.toStdString())) {
        model->setData(index, *value);
        return;
    }
    const QString column = model->headerData(index.column(), Qt::Horizontal).toString();
    // The overridden method is const, which is why the signal has to be declared const as well.
    emit refused(
        QString::fromStdString(tarvilo::RectValueError(column.toStdString(), text.toStdString())));
}
