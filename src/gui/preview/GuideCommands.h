// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class RulerGuides;
class ViewMenu;
class QWidget;

// The guides' entries of "&Ansicht": "Hilfslinie hin&zufügen …" asks for one and adds it, shown;
// "Hilfslinien &entfernen" removes all, greyed out while there is none; "Hilfslinien a&nzeigen"
// shows or hides them.
class GuideCommands : public QObject
{
    Q_OBJECT

public:
    // Runs the menu's guide entries on the guides; the dialog stands over window.
    GuideCommands(ViewMenu& menu, RulerGuides& guides, QWidget* window);

private:
    void add();

    ViewMenu& m_menu;
    RulerGuides& m_guides;
    QWidget* m_window;
};
