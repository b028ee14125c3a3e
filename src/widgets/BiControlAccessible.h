// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class BiControl;

// What screen readers and accessibility-based tests see of a BiControl: a push button named by
// its accessible name, else by its caption, described by its accessible description followed by
// the name of its skin picture where it shows one, whose press action clicks it as the mouse
// would.
class BiControlAccessible : public QAccessibleWidget
{
public:
    explicit BiControlAccessible(BiControl* control);

    // The factory for QAccessible::installFactory(): the interface of a BiControl, else nullptr.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
};
