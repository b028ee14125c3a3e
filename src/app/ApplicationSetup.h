// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Gives the application its names and version, German texts for Qt's own dialogs and
// context menus (left English if the translations are not installed), and the stand-in fonts,
// and keeps the image readers' English messages off standard error.
void SetUpApplication(QApplication& application);
