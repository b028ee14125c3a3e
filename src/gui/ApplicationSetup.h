// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QApplication;

// "Tarvilo V" and the program version: the title of the application and of its main window.
QString ProgramTitle();

// Gives the application its names, version and title, German texts for Qt's own dialogs and
// context menus (left English if the translations are not installed), and the stand-in fonts.
void SetUpApplication(QApplication& application);
