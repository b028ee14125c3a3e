// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/document/FileCommands.h"

#include "gui/dialogs/LayoutFileDialog.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/SaveLayout.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/files/FileNameBytes.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/EditorStatusBar.h"

#include <QFileInfo>

namespace {

// The dialog, made over the window now if not yet.
LayoutFileDialog* madeOnce(LayoutFileDialog*& dialog, QFileDialog::AcceptMode mode,
                           const char* name, QWidget* window)
{
    // The pointer comes in by reference, so the first call fills the member itself, and later
    // calls return that same dialog with whatever it has remembered.
    if (!dialog) {
        dialog = new LayoutFileDialog(mode, window);
        dialog->setObjectName(QLatin1StringView(name));
    }
    return dialog;
}

} // namespace

// Builds no dialog: both dialog pointers stay null until a command first asks for one. The
// references are kept, not copied, so what they name must outlive this object, which is a QObject
// child of window.
FileCommands::FileCommands(PreviewControls& previews, LayoutHistory& history,
                           SaveAgainAction& saveAgain, EditorStatusBar& statusBar, QWidget* window)
    : QObject(window), m_previews(previews), m_history(history), m_saveAgain(saveAgain),
      m_statusBar(statusBar), m_window(window)
{}

LayoutFileDialog* FileCommands::openDialog()
{
    return madeOnce(m_openDialog, QFileDialog::AcceptOpen, "OpenDialog1", m_window);
}

LayoutFileDialog* FileCommands::saveDialog()
{
    return madeOnce(m_saveDialog, QFileDialog::AcceptSave, "SaveDialog1", m_window);
}

// A cancelled dialog gives no name and so records no step. The lambda holds fileName by reference,
// so it is valid only while record() is running.
void FileCommands::open()
{
    // A file of the command line is where the history starts, so only this load is a step.
    if (const std::optional<QString> fileName = openDialog()->execute())
        m_history.record(LoadLayoutStep(), [this, &fileName] { openFile(*fileName); });
}

tarvilo::LayoutRead FileCommands::openFile(const QString& fileName)
{
    // This builds the open dialog if need be, even when the name did not come from it.
    openDialog()->remember(fileName);
    const tarvilo::LayoutRead read =
        tarvilo::ReadLayoutSections(FileNameBytes(fileName).toStdString(), m_previews);
    m_saveAgain.setOpened(fileName, read);
    // refusal() is asked only after setOpened() has taken in this read, so the status bar tells of
    // this file and not of the one before.
    m_statusBar.showLoaded(read.sections, m_saveAgain.refusal());
    return read;
}

void FileCommands::save()
{
    const std::optional<QString> fileName = saveDialog()->execute();
    // The file for saving again changes only after a successful write; a cancelled dialog or a
    // failed write keeps the earlier one.
    if (fileName && SaveLayout(m_window, *fileName, m_previews))
        m_saveAgain.setFile(*fileName);
}

void FileCommands::saveAgain()
{
    const QString& file = m_saveAgain.file();
    // The question names the file without its folder, and declining returns before anything is
    // written.
    if (m_saveAgain.asksFirst() && !ConfirmWriteWithoutLayout(m_window, QFileInfo(file).fileName()))
        return;
    if (SaveLayout(m_window, file, m_previews))
        m_saveAgain.setFile(file);
}
