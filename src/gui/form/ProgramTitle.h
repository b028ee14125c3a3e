// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// "Tarvilo V" and the program version: the title of the application and of its main window.
QString ProgramTitle();
