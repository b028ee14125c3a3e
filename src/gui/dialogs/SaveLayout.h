// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ControlRects.h"

#include <QString>
#include <functional>

class QWidget;

// Writes the layout into the file, named by its bytes where FileNameText() gave the name; a failed
// write shows the application's error display over parent, with the cause below the message, and
// leaves the file as it was. Returns whether the layout was written.
bool SaveLayout(QWidget* parent, const QString& fileName, const tarvilo::ControlRects& layout);

// Runs write, which writes a file; a failure (LayoutWriteError or any other exception) shows the
// application's error display over parent, with the cause below the message. Returns whether
// write succeeded.
bool WriteShowingErrors(QWidget* parent, const std::function<void()>& write);
