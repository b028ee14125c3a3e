// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

// The one local file or folder that a drag carries, or an empty name.
QString DroppedPath(const QMimeData* data);

// Whether the name is that of a project file, by its extension in any letter case.
bool IsProjectFileName(const QString& fileName);
