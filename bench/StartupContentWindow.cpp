// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of scripts/startup-bench.sh: what Tarvilo's window shows at start, built with nothing
// behind it. The same fonts, pictures, preview controls and translations, and a menu bar with as
// many menus and entries, but plain Qt widgets for the rest and no layout, selection, history,
// overlays or views. Tarvilo's start-up cannot come closer to the yardstick than this.

#include "app/ApplicationSetup.h"
#include "gui/form/BuiltInPictures.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/SkinFonts.h"
#include "widgets/PixelPicture.h"
#include "widgets/TBI_Button.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Tarvilo's menu bar at start: five menus and an entry, and nine more menus beneath them, with 125
// entries among the fourteen.
void addMenus(QMenuBar* bar)
{
    constexpr int submenus = 9;
    constexpr int entries = 125 - submenus;
    QList<QMenu*> menus;
    for (const char16_t* title : {u"&Datei", u"&Bearbeiten", u"&Element", u"&Ansicht"})
        menus << bar->addMenu(QString::fromUtf16(title));
    bar->addAction(QStringLiteral("&Info"));
    menus << bar->addMenu(QStringLiteral("&Hilfe"));
    const qsizetype barMenus = menus.size();
    for (int i = 0; i < submenus; ++i)
        menus << menus[i % barMenus]->addMenu(QStringLiteral("Untermenü %1").arg(i));
    for (int i = 0; i < entries; ++i)
        menus[i % menus.size()]->addAction(QStringLiteral("Eintrag %1").arg(i));
}

void addScreens(QWidget* page)
{
    QWidget* screens[2];
    const char16_t* backgrounds[] = {u"schematic_background", u"map_background"};
    for (int i = 0; i < 2; ++i) {
        screens[i] = new QWidget(page);
        screens[i]->setGeometry(i == 0 ? 10 : 391, 8, 244, 324);
        auto* background = new PixelPicture(screens[i]);
        background->move(0, 1);
        background->setPicture(Picture(backgrounds[i]));
    }
    new PreviewControls(screens[0], screens[1], page);
}

void addFields(QWidget* page)
{
    auto* element = new QGroupBox(QStringLiteral("Aktives Element "), page);
    element->setGeometry(260, 8, 125, 41);
    auto* active = new QLabel(QStringLiteral("- - - - - - - - - - - -"), element);
    active->setFont(PixelFont(WindowFontFamily, 15, QFont::Bold));
    active->move(9, 17);
    for (int top : {62, 134}) {
        auto* box = new QGroupBox(QStringLiteral(" Position "), page);
        box->setGeometry(260, top, 125, 73);
        for (int row : {0, 1}) {
            auto* caption = new QLabel(QStringLiteral("Breite"), box);
            caption->setFont(PixelFont(WindowFontFamily, 12, QFont::Bold));
            caption->move(8, 24 + 24 * row);
            (new QSpinBox(box))->setGeometry(48, 21 + 24 * row, 70, 21);
        }
    }
    auto* apply = new TBI_Button(page);
    apply->setBounds({.left = 262, .top = 210, .width = 123, .height = 35});
    apply->setFaceColour(QColor(128, 255, 128));
    apply->setFont(PixelFont(WindowFontFamily, 11, QFont::Bold));
    apply->setCaption(QStringLiteral("Setze Werte"));
    (new QPushButton(QStringLiteral("Element zurücksetzen"), page))->setGeometry(262, 248, 123, 19);
    (new QPushButton(QStringLiteral("Alles zurücksetzen"), page))->setGeometry(262, 267, 123, 19);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Content"));
    window.setWindowIcon(ProgramIcon());
    window.setFont(PixelFont(WindowFontFamily, 11));
    addMenus(window.menuBar());
    auto* page = new QWidget;
    window.setCentralWidget(page);
    addFields(page);
    addScreens(page);
    window.resize(642, 337 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
