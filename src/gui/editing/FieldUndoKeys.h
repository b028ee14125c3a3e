// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Shares the undo and redo keys between a text field and the window's menu: a line edit takes
// them for itself whether it has anything to undo or not, so a field watched by this keeps them
// only while its own text has something to undo (or redo), and hands them on to the window's
// shortcuts otherwise.
class FieldUndoKeys : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Watches the field, a line edit or a widget that holds one such as a spin box.
    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
