// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/MessageBoxes.h"

#include "gui/dialogs/CentredMessageBox.h"
#include "gui/form/ProgramTitle.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

// Shows text, and below it the informative text if any, with the buttons labelled as given, left
// to right, defaultButton being the default and Escape and the close button choosing escapeButton;
// returns the index of the chosen button.
qsizetype showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                  const QString& text, const QStringList& buttons, qsizetype escapeButton = 0,
                  const QString& informativeText = {}, qsizetype defaultButton = 0)
{
    CentredMessageBox box(icon, caption, text, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(informativeText);
    // Qt makes the label on first use and would take a cause with markup for rich text.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    QList<QPushButton*> pushButtons;
    // One role for all buttons keeps them in the given order, which the roles of "Yes" and "No"
    // would not: some desktops put the affirmative button on the right.
    for (const QString& label : buttons)
        pushButtons << box.addButton(label, QMessageBox::ActionRole);
    box.setDefaultButton(pushButtons.at(defaultButton));
    box.setEscapeButton(pushButtons.at(escapeButton));
    box.exec();
    return pushButtons.indexOf(box.clickedButton());
}

} // namespace

QString InfoText()
{
    return ProgramTitle() +
           QStringLiteral(
               "\n"
               "\n"
               "Dieses kleine Programm soll, wenn es denn von mir weiterentwickelt und\n"
               "freigegeben wird, den Mitgliedern von FELSKAMP bei der Bearbeitung\n"
               "eigener Skins für den Mobile Navigator|4 helfen.\n"
               "\n"
               "Wichtiger Hinweis!\n"
               "Es handelt sich hier um eine absolute Alpha-Version des Programms!\n"
               "Für Fehler bzw. Schäden, die durch die Verwendung des Programms oder durch\n"
               "die Nutzung der mit diesem Programm ermittelten Einstellwerte entstehen,\n"
               "übernehme ich keinerlei Haftung!\n"
               "\n"
               "Feedback via E-Mail oder im Forum\n");
}

void ShowInfoBox(QWidget* parent)
{
    showBox(parent, QMessageBox::Information, QStringLiteral("Information"), InfoText(),
            {QStringLiteral("OK")});
}

bool ConfirmProgramEnd(QWidget* parent)
{
    return showBox(parent, QMessageBox::Question, QStringLiteral("Bestätigen"),
                   QStringLiteral("Programm jetzt beenden?"),
                   {QStringLiteral("&Ja"), QStringLiteral("&Nein")}, 1) == 0;
}

bool ConfirmWriteWithoutLayout(QWidget* parent, const QString& fileName)
{
    return showBox(parent, QMessageBox::Question, QStringLiteral("Bestätigen"),
                   QStringLiteral("„%1“ enthält kein Layout. Das Layout trotzdem hineinschreiben?")
                       .arg(fileName),
                   {QStringLiteral("&Ja"), QStringLiteral("&Nein")}, 1, {}, 1) == 0;
}

QString ErrorDisplayText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowApplicationError(QWidget* parent, const QString& message, const QString& cause)
{
    showBox(parent, QMessageBox::Critical, ProgramTitle(), ErrorDisplayText(message),
            {QStringLiteral("OK")}, 0, cause);
}
