// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/project/WorkingSet.h"

#include "gui/files/FileNameBytes.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/overview/DeviceMenu.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ViewMenu.h"
#include "layout/DeviceSize.h"

#include <QAction>
#include <QFileInfo>
#include <array>
#include <utility>

namespace {

// Carries the state of the window's parts into a tarvilo::Project and back. current() reads the
// parts into a new project; apply() hands a project's values to the same parts and collects the
// errors of files that could not be read. File names go through projectName on the way out and
// windowName on the way in, so the project holds bytes and the window QStrings. The colour table
// serves both ways, searched by its first member for a save and by its second for an opening.
// apply() leaves the project's layout file to its caller.
constexpr std::array<std::pair<TransparentColour, tarvilo::ProjectTransparency>, 4> Colours{{
    {TransparentColour::None, tarvilo::ProjectTransparency::None},
    {TransparentColour::White, tarvilo::ProjectTransparency::White},
    {TransparentColour::Magenta, tarvilo::ProjectTransparency::Magenta},
    {TransparentColour::BottomLeft, tarvilo::ProjectTransparency::BottomLeft},
}};

// The name as the project holds it: the bytes of the absolute name, "" for none.
std::string projectName(const QString& name)
{
    // An empty name must not reach QFileInfo: it has to stay "", which apply() reads as nothing
    // chosen.
    return name.isEmpty() ? std::string()
                          : FileNameBytes(QFileInfo(name).absoluteFilePath()).toStdString();
}

QString windowName(const std::string& name)
{
    // The view only borrows the bytes of name, which must live until the call returns.
    return FileNameText(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
}

QString screenPath(const SkinPictures& pictures, tarvilo::Screen screen)
{
    // A null picture means that the screen has none; it becomes "" in the project, and apply()
    // then removes that screen's picture.
    const PictureFile* picture = pictures.screenPicture(screen);
    return picture ? picture->path : QString();
}

} // namespace

tarvilo::Project WorkingSet::current() const
{
    const SkinPictures& pictures = m_parts.pictures;
    // Designated initialisers must keep the order in which Project declares its members.
    // transparentColour is left out here and filled in from the table below.
    tarvilo::Project project{.layoutFile = projectName(m_parts.layoutFile.file()),
                             .picturesFolder = projectName(pictures.folder()),
                             .mapPicture = projectName(screenPath(pictures, tarvilo::Screen::Map)),
                             .schematicPicture =
                                 projectName(screenPath(pictures, tarvilo::Screen::Schematic)),
                             .comparedFile = projectName(m_parts.comparison.fileName()),
                             .opacity = pictures.opacity(),
                             .outlines = pictures.isOutlined(),
                             .deviceDiagonal = m_parts.device.diagonal(),
                             .table = m_parts.showTable.isChecked(),
                             .statusBar = m_parts.view.showStatusBar->isChecked(),
                             .findings = m_parts.view.showWarnings->isChecked(),
                             .defaults = m_parts.view.showDefaults->isChecked(),
                             .zoom = m_parts.zoom.factor()};
    // A colour without a row in the table would leave the project at its default transparency, so
    // a new TransparentColour needs a row.
    for (const auto& [shown, stored] : Colours) {
        if (shown == pictures.transparentColour())
            project.transparentColour = stored;
    }
    return project;
}

QStringList WorkingSet::apply(const tarvilo::Project& project)
{
    // A file that cannot be read ends nothing early: its message is added here and the remaining
    // settings are still applied. Messages about pictures come before the one about the
    // comparison.
    QStringList errors;
    SkinPictures& pictures = m_parts.pictures;
    if (project.picturesFolder.empty())
        pictures.removeElementPictures();
    else
        pictures.loadFolder(windowName(project.picturesFolder));
    // The names go in as pointers, so that the strings are not copied into the list.
    for (const auto& [screen, name] : {std::pair{tarvilo::Screen::Map, &project.mapPicture},
                                       {tarvilo::Screen::Schematic, &project.schematicPicture}}) {
        if (name->empty())
            pictures.removeScreenPicture(screen);
        else
            pictures.setScreenPicture(screen, windowName(*name));
    }
    // Told with the project's other files that cannot be read.
    errors << pictures.waitUntilRead();
    pictures.setOutlined(project.outlines);
    pictures.setOpacity(project.opacity);
    for (const auto& [shown, stored] : Colours) {
        if (stored == project.transparentColour)
            pictures.setTransparentColour(shown);
    }

    // compareWith gives a refusal only on failure; an empty optional means that the comparison was
    // accepted.
    const QString compared = windowName(project.comparedFile);
    if (compared.isEmpty())
        m_parts.comparison.end();
    else if (const std::optional<LayoutComparison::Refusal> refusal =
                 m_parts.comparison.compareWith(compared))
        errors << QStringLiteral("„%1“: %2").arg(compared, refusal->cause);

    // The entries stand in the order "keins", then the diagonals.
    const QList<QAction*> devices = m_parts.device.entries();
    // No diagonal becomes 0, which is not in the table and so ends up at "keins", as does a
    // diagonal the table lacks. The comparison of doubles is exact.
    const auto known =
        std::ranges::find(tarvilo::DeviceDiagonals, project.deviceDiagonal.value_or(0));
    // 3.5 stands at index 1 of DeviceDiagonals, so entry 1 + 1 = 2 is triggered. The menu must
    // hold one entry more than the table, in the same order.
    devices
        .value(known == tarvilo::DeviceDiagonals.end()
                   ? 0
                   : 1 + static_cast<qsizetype>(known - tarvilo::DeviceDiagonals.begin()))
        ->trigger();

    // Setting a QAction to the state it already has emits no toggled signal, so only real
    // differences reach whoever listens.
    m_parts.showTable.setChecked(project.table);
    m_parts.view.showStatusBar->setChecked(project.statusBar);
    m_parts.view.showWarnings->setChecked(project.findings);
    m_parts.view.showDefaults->setChecked(project.defaults);
    m_parts.zoom.setFactor(project.zoom);
    return errors;
}
