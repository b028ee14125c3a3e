// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/files/DroppedPath.h"

#include "layout/ProjectFile.h"

#include <QMimeData>
#include <QUrl>

// Screens what a drag or a file name offers: several URLs at once count as none, and a URL that is
// not local also yields an empty name.
QString DroppedPath(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    return data->urls().front().toLocalFile();
}

bool IsProjectFileName(const QString& fileName)
{
    return fileName.endsWith(u'.' + QString::fromLatin1(tarvilo::ProjectExtension),
                             Qt::CaseInsensitive);
}
