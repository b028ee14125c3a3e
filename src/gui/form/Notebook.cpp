// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/Notebook.h"

// Finds pages by their object names, so the widgets themselves are the only record of what a page
// is called.
Notebook::Notebook(QWidget* parent) : QStackedWidget(parent) {}

QWidget* Notebook::addPage(const QString& name)
{
    auto* page = new QWidget(this);
    page->setObjectName(name);
    addWidget(page);
    return page;
}

void Notebook::setActivePage(QStringView name)
{
    // With two pages of the same name, the one added first is shown.
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->objectName() == name) {
            setCurrentIndex(i);
            return;
        }
    }
}

QString Notebook::activePage() const
{
    return currentWidget() != nullptr ? currentWidget()->objectName() : QString();
}
