// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BiControlAccessible.h"

#include "widgets/BiControl.h"
#include "widgets/TBI_Button.h"

// Presents a BiControl to Qt's accessibility layer. The factory wraps such a control, and no other
// object, in an interface with the button role. That interface keeps no state of its own: names
// and descriptions are read from the widget at each request, and the press action goes straight to
// its click().
BiControlAccessible::BiControlAccessible(BiControl* control)
    : QAccessibleWidget(control, QAccessible::Button)
{}

QAccessibleInterface* BiControlAccessible::create(const QString&, QObject* object)
{
    if (auto* control = qobject_cast<BiControl*>(object))
        return new BiControlAccessible(control);
    return nullptr;
}

QString BiControlAccessible::text(QAccessible::Text type) const
{
    // An accessible name set on the widget wins over the caption. Controls without a caption fall
    // through to the base class.
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const auto* button = qobject_cast<const TBI_Button*>(widget()))
            return button->caption();
    }
    const auto* control = static_cast<const BiControl*>(widget());
    // Both texts go into one arg() call, so a place marker inside the description is not itself
    // replaced.
    if (type == QAccessible::Description && !control->skinPictureName().isEmpty())
        return QStringLiteral("%1, Bild „%2“")
            .arg(QAccessibleWidget::text(type), control->skinPictureName());
    return QAccessibleWidget::text(type);
}

QStringList BiControlAccessible::actionNames() const
{
    return {pressAction()};
}

void BiControlAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        static_cast<BiControl*>(widget())->click();
}

QStringList BiControlAccessible::keyBindingsForAction(const QString&) const
{
    return {}; // never focused, so no key presses it
}
