// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStackedWidget>
#include <QString>
#include <QStringView>

// A notebook without tabs: named pages, of which one is shown at a time.
class Notebook : public QStackedWidget
{
    Q_OBJECT

public:
    explicit Notebook(QWidget* parent = nullptr);

    // Adds an empty page whose object name is name and returns it; the first page added is shown.
    QWidget* addPage(const QString& name);

    // Shows the page called name; a name that matches no page leaves the notebook as it was.
    void setActivePage(QStringView name);

    // The name of the page shown, empty while there is none.
    QString activePage() const;
};
