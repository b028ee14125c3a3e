// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/SaveLayout.h"

#include "gui/dialogs/MessageBoxes.h"
#include "gui/files/FileNameBytes.h"
#include "layout/LayoutFile.h"

#include <QFile>

bool WriteShowingErrors(QWidget* parent, const std::function<void()>& write)
{
    // An exception must not leave a handler through Qt's event loop, so the failure is shown
    // here, where it would leave the handler, as the application's error display shows any.
    try {
        write();
        return true;
    } catch (const tarvilo::LayoutWriteError& error) {
        ShowApplicationError(parent, QFile::decodeName(error.what()),
                             QString::fromUtf8(error.cause()));
    } catch (const std::exception& error) {
        ShowApplicationError(parent, QFile::decodeName(error.what()));
    }
    return false;
}

bool SaveLayout(QWidget* parent, const QString& fileName, const tarvilo::ControlRects& layout)
{
    return WriteShowingErrors(parent, [&] {
        tarvilo::WriteLayoutFile(FileNameBytes(fileName).toStdString(), layout);
    });
}
