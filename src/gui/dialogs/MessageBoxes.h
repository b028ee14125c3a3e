// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The program's message boxes. Each is Qt's standard message box, modal, centred on the screen
// and kept above parent (the main window, or none), with German texts; the buttons keep the
// order given here on every desktop.

// The Info text: thirteen lines, lines 2, 6 and 12 empty, each ended by a line break, so that the
// text ends with one. The breaks are "\n", which the box shows as one break each.
QString InfoText();

// Shows InfoText() in a box captioned "Information" with the information icon and the single
// button "OK", for which Enter, Escape and the close button also stand.
void ShowInfoBox(QWidget* parent);

// Asks "Programm jetzt beenden?" in a box captioned "Bestätigen" with the question icon and the
// buttons "&Ja" (the default, also Enter) and "&Nein" (also Escape); returns true only for "&Ja",
// false for "&Nein", Escape and the close button.
bool ConfirmProgramEnd(QWidget* parent);

// Asks "„<fileName>“ enthält kein Layout. Das Layout trotzdem hineinschreiben?" in a box captioned
// "Bestätigen" with the question icon and the buttons "&Ja" and "&Nein" (the default, also Enter
// and Escape); returns true only for "&Ja".
bool ConfirmWriteWithoutLayout(QWidget* parent, const QString& fileName);

// What the error display shows for an error message: the message with a full stop appended when
// its last character sorts after "."; an empty message stays empty.
QString ErrorDisplayText(const QString& message);

// The application's error display: ErrorDisplayText(message) in a box captioned with the program
// title, with the error icon and the single button "OK"; a cause, if given, stands below the
// message as the box's informative text.
void ShowApplicationError(QWidget* parent, const QString& message, const QString& cause = {});
