// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Project.h"

#include <QStringList>

class DeviceMenu;
class LayoutComparison;
class PreviewZoom;
class QAction;
class SaveAgainAction;
class SkinPictures;
class ViewMenu;

// What a project holds, as the window's parts show it: read from them for a save, and given to
// them when a project is opened. The layout's values are no part of it.
class WorkingSet
{
public:
    // The parts that hold the working set, all owned by the window.
    struct Parts
    {
        const SaveAgainAction& layoutFile; // the layout file last opened or saved
        SkinPictures& pictures;
        LayoutComparison& comparison;
        DeviceMenu& device;
        ViewMenu& view;
        QAction& showTable;
        PreviewZoom& zoom;
    };

    explicit WorkingSet(const Parts& parts) : m_parts(parts) {}

    // The working set as the window shows it now, with absolute file names.
    tarvilo::Project current() const;

    // Gives the window everything of the project but its layout: what it names is chosen, what
    // it leaves empty is taken away. Returns, for each file that cannot be read, "„name“: reason".
    QStringList apply(const tarvilo::Project& project);

private:
    Parts m_parts;
};
