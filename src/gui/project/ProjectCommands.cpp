// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/project/ProjectCommands.h"

#include "gui/dialogs/LayoutFileDialog.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/SaveLayout.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/files/FileNameBytes.h"
#include "layout/LayoutFile.h"
#include "layout/ProjectFile.h"
#include "layout/RectTable.h"
#include "layout/WriteErrorCause.h"

#include <QAction>
#include <QFileInfo>

// Opens and saves projects through three actions. Opening reads the project file, asks for its
// layout through layoutOpenRequested and applies the project to the working set; saving writes the
// working set's current state. Both end in setFile(), whose name is the target of the next plain
// save and decides whether that action is enabled. load() only collects problems, which open()
// shows as messages.
ProjectCommands::ProjectCommands(const WorkingSet::Parts& parts, LayoutHistory& history,
                                 QWidget* window)
    : QObject(window), m_workingSet(parts), m_history(history), m_window(window),
      m_open(new QAction(QStringLiteral("&Projekt öffnen …"), this)),
      m_save(new QAction(QStringLiteral("Projekt spei&chern"), this)),
      m_saveAs(new QAction(QStringLiteral("Projekt speichern &unter …"), this))
{
    m_open->setObjectName(QStringLiteral("openProject"));
    m_save->setObjectName(QStringLiteral("saveProject"));
    m_saveAs->setObjectName(QStringLiteral("saveProjectAs"));
    // Starts without a file, which disables the plain save until a project is opened or saved.
    setFile({});
    connect(m_open, &QAction::triggered, this, &ProjectCommands::chooseToOpen);
    // Reached only with a file name, as the action is disabled without one. saveAs() receives
    // m_file itself, so setFile() then assigns the string to itself, which QString allows.
    connect(m_save, &QAction::triggered, this, [this] { saveAs(m_file); });
    connect(m_saveAs, &QAction::triggered, this, &ProjectCommands::chooseToSave);
}

LayoutFileDialog* ProjectCommands::dialog(bool saving)
{
    // A reference to the member pointer, so that the dialog made below is kept and used again the
    // next time.
    LayoutFileDialog*& dialog = saving ? m_saveDialog : m_openDialog;
    if (!dialog) {
        const QString extension = QString::fromLatin1(tarvilo::ProjectExtension);
        dialog = new LayoutFileDialog(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
                                      {QStringLiteral("Tarvilo-Projekte (*.%1)").arg(extension),
                                       QStringLiteral("alle Dateien (*)")},
                                      m_window);
        dialog->setObjectName(saving ? QStringLiteral("saveProjectDialog")
                                     : QStringLiteral("openProjectDialog"));
        // Only a name typed for saving gets the extension added; a name to open is taken as it is.
        if (saving)
            dialog->setDefaultSuffix(extension);
    }
    return dialog;
}

void ProjectCommands::chooseToOpen()
{
    // No name means that nothing was chosen, and the project stays as it is.
    if (const std::optional<QString> fileName = dialog(false)->execute())
        open(*fileName);
}

void ProjectCommands::chooseToSave()
{
    if (const std::optional<QString> fileName = dialog(true)->execute())
        saveAs(*fileName);
}

// False only when the project as a whole was refused. With unreadable parts the rest is already
// loaded when the message appears, and the result is true.
bool ProjectCommands::open(const QString& fileName)
{
    const ProjectOpening opening = load(fileName);
    if (!opening.refusal.isEmpty()) {
        ShowApplicationError(
            m_window, QStringLiteral("„%1“ kann nicht als Projekt geöffnet werden").arg(fileName),
            opening.refusal);
        return false;
    }
    if (!opening.unreadable.isEmpty())
        ShowApplicationError(m_window,
                             QStringLiteral("Aus dem Projekt „%1“ ist nicht alles lesbar")
                                 .arg(QFileInfo(fileName).fileName()),
                             opening.unreadable.join(u'\n'));
    return true;
}

ProjectOpening ProjectCommands::load(const QString& fileName)
{
    const tarvilo::ProjectRead read =
        tarvilo::ReadProjectFile(FileNameBytes(fileName).toStdString());
    // Returns before anything is touched, so a refused file leaves the layout, the working set and
    // m_file as they were.
    if (!read.project)
        return {.refusal = QString::fromUtf8(read.cause), .unreadable = {}};
    const tarvilo::Project& project = *read.project;
    ProjectOpening opening;
    if (const std::string& layout = project.layoutFile; !layout.empty()) {
        // Read aside first: "Ö&ffnen" would give a missing layout zeros everywhere, which a project
        // that merely lost its layout must not do to the window.
        tarvilo::RectTable aside;
        const tarvilo::LayoutRead check = tarvilo::ReadLayoutSections(layout, aside);
        const QString name = FileNameText(QByteArrayView(layout.data(), qsizetype(layout.size())));
        // The layout is requested inside a history step. The lambda refers to the local name, so
        // it has to run before this block ends.
        if (check.readable)
            m_history.record(LoadLayoutStep(), [this, &name] { emit layoutOpenRequested(name); });
        else
            opening.unreadable << QStringLiteral("„%1“: %2")
                                      .arg(QString::fromUtf8(layout),
                                           QString::fromUtf8(check.cause));
    }
    // Applied also when the layout was unreadable or the project names none, so that the rest
    // still arrives; what it reports joins the same list.
    opening.unreadable << m_workingSet.apply(project);
    // The project counts as open even with unreadable parts, so the plain save now writes to this
    // file.
    setFile(fileName);
    return opening;
}

bool ProjectCommands::saveAs(const QString& fileName)
{
    const tarvilo::Project project = m_workingSet.current();
    // After a failed write m_file is unchanged, so the plain save still goes to the earlier file.
    if (!WriteShowingErrors(m_window, [&] {
            tarvilo::WriteProjectFile(FileNameBytes(fileName).toStdString(), project);
        }))
        return false;
    setFile(fileName);
    return true;
}

void ProjectCommands::setFile(const QString& fileName)
{
    m_file = fileName;
    m_save->setEnabled(!fileName.isEmpty());
    m_save->setToolTip(fileName.isEmpty()
                           ? QStringLiteral("Noch kein Projekt geöffnet oder gespeichert")
                           : QStringLiteral("In „%1“").arg(QFileInfo(fileName).absoluteFilePath()));
}
