// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/SkinPicturesMenu.h"

#include "gui/pictures/PictureCommands.h"
#include "gui/pictures/SkinPictures.h"

#include <QAction>
#include <QActionGroup>

namespace {

// Builds the picture menu as three groups divided by separators and keeps it in step with
// SkinPictures. Entries that need a dialog, and reading the pictures again, go to PictureCommands;
// the others call SkinPictures directly. The way back is its changed() signal, which greys out
// what cannot apply and moves check marks that may have been set elsewhere. The enabling touches
// entries from two of the groups, so it may run only after they are created.
QAction* command(QMenu* menu, const QString& text, const char* name)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1StringView(name));
    return action;
}

// A radio entry of the group in the menu.
QAction* choice(QMenu* menu, QActionGroup* group, const QString& text, bool checked)
{
    // The menu owns the action; the group only makes its entries exclusive, so that checking one
    // unchecks the one before.
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    group->addAction(action);
    return action;
}

} // namespace

// Both references are kept, so the pictures and the commands must outlive the menu. The order of
// the create calls is the order of the entries.
SkinPicturesMenu::SkinPicturesMenu(SkinPictures& pictures, PictureCommands& commands,
                                   QWidget* parent)
    : QMenu(QStringLiteral("Skin-&Bilder"), parent), m_pictures(pictures), m_commands(commands)
{
    setObjectName(QStringLiteral("skinPicturesMenu"));
    createScreenActions();
    addSeparator();
    createElementActions();
    addSeparator();
    createShowingActions();
    connect(&m_pictures, &SkinPictures::changed, this, &SkinPicturesMenu::enableActions);
    // No changed() has come yet, so the first state is set by hand; without it the removing
    // entries would start enabled with no picture chosen.
    enableActions();
}

// Choosing a picture goes through the commands, which ask for it; taking it away needs no question
// and goes straight to the pictures.
void SkinPicturesMenu::createScreenActions()
{
    using tarvilo::Screen;
    const QString map = QString::fromUtf8(tarvilo::ScreenName(Screen::Map));
    const QString schematic = QString::fromUtf8(tarvilo::ScreenName(Screen::Schematic));
    // arg() returns a new string and leaves the pattern as it is, so each pattern serves both
    // screens.
    const QString choose = QStringLiteral("Bild für die %1 …");
    const QString remove = QStringLiteral("Bild der %1 entfernen");
    mapPicture = command(this, choose.arg(map), "mapPicture");
    schematicPicture = command(this, choose.arg(schematic), "schematicPicture");
    removeMapPicture = command(this, remove.arg(map), "removeMapPicture");
    removeSchematicPicture = command(this, remove.arg(schematic), "removeSchematicPicture");
    connect(mapPicture, &QAction::triggered, this,
            [this] { m_commands.askForScreenPicture(Screen::Map); });
    connect(schematicPicture, &QAction::triggered, this,
            [this] { m_commands.askForScreenPicture(Screen::Schematic); });
    connect(removeMapPicture, &QAction::triggered, this,
            [this] { m_pictures.removeScreenPicture(Screen::Map); });
    connect(removeSchematicPicture, &QAction::triggered, this,
            [this] { m_pictures.removeScreenPicture(Screen::Schematic); });
}

void SkinPicturesMenu::createElementActions()
{
    folder = command(this, QStringLiteral("Bilder aus &Ordner …"), "picturesFolder");
    reload = command(this, QStringLiteral("Skin-Bilder neu laden"), "reloadPictures");
    // The shortcut of a disabled action does not fire, so F5 does nothing while no picture is
    // chosen (enableActions()).
    reload->setShortcut(Qt::Key_F5);
    connect(folder, &QAction::triggered, &m_commands, &PictureCommands::askForFolder);
    connect(reload, &QAction::triggered, &m_commands, &PictureCommands::reload);
}

void SkinPicturesMenu::createShowingActions()
{
    outlines = command(this, QStringLiteral("Elemente nur als &Rahmen"), "outlines");
    outlines->setCheckable(true);
    // toggled also comes from the setChecked() below, but that ends there: setting the state the
    // action already has emits nothing, so the two connections do not chase each other.
    connect(outlines, &QAction::toggled, &m_pictures, &SkinPictures::setOutlined);
    connect(&m_pictures, &SkinPictures::changed, this,
            [this] { outlines->setChecked(m_pictures.isOutlined()); });

    QMenu* opacity = addMenu(QStringLiteral("Deckkraft des Bildes"));
    auto* opacityGroup = new QActionGroup(this);
    // The entry equal to the current opacity starts checked, 100 % with the default of
    // SkinPictures; a value between, such as 60, would check none. The order is the one promised
    // for opacities.
    for (const int percent : {25, 50, 75, 100}) {
        QAction* action = choice(opacity, opacityGroup, QStringLiteral("%1 %").arg(percent),
                                 percent == m_pictures.opacity());
        opacities << action;
        connect(action, &QAction::triggered, this,
                [this, percent] { m_pictures.setOpacity(percent); });
    }

    QMenu* transparent = addMenu(QStringLiteral("Durchsichtige Farbe"));
    auto* transparentGroup = new QActionGroup(this);
    using enum TransparentColour;
    // The first pair spells out the type for the whole list. The list ends with the loop, so the
    // lambdas below capture the colour by value.
    for (const auto& [text, colour] : {std::pair{QStringLiteral("keine"), None},
                                       {QStringLiteral("Weiß"), White},
                                       {QStringLiteral("Magenta (255, 0, 255)"), Magenta},
                                       {QStringLiteral("Farbe links unten"), BottomLeft}}) {
        QAction* action =
            choice(transparent, transparentGroup, text, colour == m_pictures.transparentColour());
        transparentColours << action;
        // triggered comes from a choice in the menu and not from setChecked(), so moving the check
        // mark below does not set the colour again.
        connect(action, &QAction::triggered, this,
                [this, colour] { m_pictures.setTransparentColour(colour); });
        // Chosen also on the command line.
        connect(&m_pictures, &SkinPictures::changed, action, [this, action, colour] {
            action->setChecked(colour == m_pictures.transparentColour());
        });
    }
}

// A chosen picture that could not be read still counts as chosen, so it can be taken away or read
// again. Reloading is open as soon as either a screen or an element has a picture.
void SkinPicturesMenu::enableActions()
{
    using tarvilo::Screen;
    removeMapPicture->setEnabled(m_pictures.screenPicture(Screen::Map) != nullptr);
    removeSchematicPicture->setEnabled(m_pictures.screenPicture(Screen::Schematic) != nullptr);
    reload->setEnabled(!m_pictures.isEmpty());
}
