// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The skin pictures to show from the start, as the command line names them: empty names choose
// none.
struct PictureChoice
{
    QString folder;
    QString mapPicture;
    QString schematicPicture;
    bool outlines = false;
};
