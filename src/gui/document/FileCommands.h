// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/LayoutFile.h"

#include <QObject>
#include <QString>

class EditorStatusBar;
class LayoutFileDialog;
class LayoutHistory;
class PreviewControls;
class SaveAgainAction;
class QWidget;

// Opening and saving the layout: "Ö&ffnen", "&Speichern" and "&In „…“ speichern", with the open
// and the save dialog of the window, made on their first use: building them costs more than the
// rest of the window's start-up.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    // Commands on the layout that previews holds, whose dialogs and message boxes stand over
    // window.
    FileCommands(PreviewControls& previews, LayoutHistory& history, SaveAgainAction& saveAgain,
                 EditorStatusBar& statusBar, QWidget* window);

    // The open dialog "OpenDialog1", made now if not yet.
    LayoutFileDialog* openDialog();

    // The save dialog "SaveDialog1", made now if not yet.
    LayoutFileDialog* saveDialog();

    // "Ö&ffnen": asks for a file in the open dialog and loads its layout as one step of the
    // history; cancelling changes nothing.
    void open();

    // Loads the layout of the file as "Ö&ffnen" does when the file is chosen in the open dialog,
    // which then starts with it, but as no step of the history; a missing or unreadable file
    // gives every stored element 0, 0, 0, 0. A name from FileNameText() opens the file of its
    // bytes. Returns what the load found.
    tarvilo::LayoutRead openFile(const QString& fileName);

    // "&Speichern": asks for a file in the save dialog and writes the layout into it; a failed
    // write shows the application's error display, and the window stays as it was.
    void save();

    // "&In „…“ speichern": writes as "&Speichern" does into the file last opened or saved, after
    // asking where that file held no layout when it was opened.
    void saveAgain();

private:
    PreviewControls& m_previews;
    LayoutHistory& m_history;
    SaveAgainAction& m_saveAgain;
    EditorStatusBar& m_statusBar;
    QWidget* m_window;
    LayoutFileDialog* m_openDialog = nullptr;
    LayoutFileDialog* m_saveDialog = nullptr;
};
