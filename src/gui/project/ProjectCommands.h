// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/project/WorkingSet.h"

#include <QObject>
#include <QString>
#include <QStringList>

// What opening a project found: why the file is no project (empty when it is one), and for each
// file it names that cannot be read, "„name“: reason".
struct ProjectOpening
{
    QString refusal;
    QStringList unreadable;
};

class LayoutFileDialog;
class LayoutHistory;
class QAction;
class QWidget;

// The commands on projects, the working set of a skin in a file the designer names:
// "&Projekt öffnen …", "Projekt spei&chern" into the project last opened or saved (greyed out
// while there is none) and "Projekt speichern &unter …". A project never holds the layout's
// values, and saving one does not save the layout.
class ProjectCommands : public QObject
{
    Q_OBJECT

public:
    // Commands on the working set of parts, whose layout is opened as one step of history;
    // dialogs and message boxes stand over window.
    ProjectCommands(const WorkingSet::Parts& parts, LayoutHistory& history, QWidget* window);

    QAction* openAction() const { return m_open; }
    QAction* saveAction() const { return m_save; }
    QAction* saveAsAction() const { return m_saveAs; }

    // Opens the project file: a file that is no project changes nothing and is said in the error
    // display, with why; otherwise its layout is opened as "Ö&ffnen" does, as one step of the
    // history, then the rest is applied, and one message lists every file it names that cannot
    // be read, with why, while all else is applied. A name from FileNameText() opens the file of
    // its bytes. Returns whether the project was opened.
    bool open(const QString& fileName);

    // Opens the project file as open() does, but tells what went wrong instead of showing it.
    ProjectOpening load(const QString& fileName);

    // Writes the working set into the file, which becomes the project "Projekt spei&chern" writes
    // into; a failure is said in the error display and changes nothing. Returns whether the
    // project was written.
    bool saveAs(const QString& fileName);

    // The project last opened or saved, "" while there is none.
    const QString& file() const { return m_file; }

signals:
    // The layout of the file is to be loaded as "Ö&ffnen" loads a chosen file, inside the step of
    // the history that opening the project makes.
    void layoutOpenRequested(const QString& fileName);

private:
    void chooseToOpen();
    void chooseToSave();
    void setFile(const QString& fileName);
    LayoutFileDialog* dialog(bool saving);

    WorkingSet m_workingSet;
    LayoutHistory& m_history;
    QWidget* m_window;
    QAction* m_open;
    QAction* m_save;
    QAction* m_saveAs;
    LayoutFileDialog* m_openDialog = nullptr;
    LayoutFileDialog* m_saveDialog = nullptr;
    QString m_file;
};
