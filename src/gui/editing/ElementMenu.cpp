// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/ElementMenu.h"

#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QStyle>

namespace {

// One direction of movement: its entry's text, its keys and the offset of a single pixel, which
// the larger step multiplies.
struct Nudge
{
    const char* text;
    Qt::Key key;
    // With Alt+Shift, a second key for the larger step: window managers take Alt+Shift+arrow.
    Qt::Key letter;
    // In screen pixels, with y growing downwards, so up is -1.
    int dx;
    int dy;
};

// The rows' order is the order of the entries in the submenu.
constexpr std::array<Nudge, 4> Nudges{{
    {"nach &links", Qt::Key_Left, Qt::Key_A, -1, 0},
    {"nach &rechts", Qt::Key_Right, Qt::Key_D, 1, 0},
    {"nach &oben", Qt::Key_Up, Qt::Key_W, 0, -1},
    {"nach &unten", Qt::Key_Down, Qt::Key_S, 0, 1},
}};

// A larger step with Shift, as the value fields' page keys step further than their arrows.
constexpr int LargeStep = 10;

} // namespace

// The entries appear in the order of the calls below, so reordering the calls reorders the menu.
ElementMenu::ElementMenu(QWidget* parent)
    : QMenu(QStringLiteral("&Element"), parent), m_group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("Element1"));
    setAccessibleName(QStringLiteral("Element"));
    // The entries tell what each element is and what is wrong with it.
    setToolTipsVisible(true);
    // ExclusiveOptional lets showActive(nullptr) leave no entry checked; a strictly exclusive
    // group would keep its last check mark.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    createStepActions();
    createSelectionActions();
    createNudgeActions();
    // Kept as the mark before which addSelectionMenu() inserts.
    m_elementsStart = addSeparator();
    createElementActions();
}

void ElementMenu::createStepActions()
{
    QAction* next = addAction(QStringLiteral("&Nächstes Element"));
    next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [this] { emit stepRequested(1); });
    QAction* previous = addAction(QStringLiteral("&Vorheriges Element"));
    previous->setShortcut(QKeySequence(Qt::ALT | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, [this] { emit stepRequested(-1); });
}

void ElementMenu::createSelectionActions()
{
    // Ctrl+A stays the value fields' own.
    m_selectAll = addAction(QStringLiteral("Alle aus&wählen"));
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    m_selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    m_clearSelection = addAction(QStringLiteral("Auswahl auf&heben"));
    m_clearSelection->setObjectName(QStringLiteral("clearSelection"));
    m_clearSelection->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
}

void ElementMenu::addSelectionMenu(QMenu* menu)
{
    // Inserted directly before the separator, so several menus stand in the order they were added.
    insertMenu(m_elementsStart, menu);
}

void ElementMenu::createNudgeActions()
{
    QMenu* nudges = addMenu(QStringLiteral("Ver&schieben"));
    nudges->setObjectName(QStringLiteral("Verschieben1"));
    nudges->setAccessibleName(QStringLiteral("Verschieben"));
    // All single steps come first, then all larger ones, which gives eight entries from the four
    // rows.
    for (const int distance : {1, LargeStep}) {
        const Qt::KeyboardModifiers modifiers =
            distance == 1 ? Qt::AltModifier : Qt::AltModifier | Qt::ShiftModifier;
        for (const Nudge& nudge : Nudges) {
            // The row for left gives "1 Pixel nach &links" and "10 Pixel nach links", the latter
            // once its ampersand is removed below.
            QString text =
                QStringLiteral("%1 Pixel %2").arg(distance).arg(QString::fromUtf8(nudge.text));
            // Access letters only for the single pixel, which is the common step.
            if (distance != 1)
                text.remove(u'&');
            QAction* action = nudges->addAction(text);
            // The arrow stays first in the list, since Qt shows an action's first shortcut in the
            // menu.
            QList<QKeySequence> keys{QKeySequence(modifiers | nudge.key)};
            if (distance != 1)
                keys << QKeySequence(modifiers | nudge.letter);
            action->setShortcuts(keys);
            m_nudges.push_back(action);
            // nudge and distance are captured by value because both loop variables are gone when
            // the entry is chosen. Alt+Shift+Up has the row 0, -1 and the distance 10, so it asks
            // for 0, -10.
            connect(action, &QAction::triggered, this, [this, nudge, distance] {
                emit nudgeRequested(nudge.dx * distance, nudge.dy * distance);
            });
        }
    }
}

void ElementMenu::createElementActions()
{
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i) {
        const tarvilo::TSkinElement& element = tarvilo::SkinElements[i];
        QAction* action = addAction(QString::fromLatin1(element.Section));
        action->setCheckable(true);
        m_group->addAction(action);
        // The captured reference leads to the catalogue's own entry, not to a copy in the loop, so
        // it outlasts this function, and receivers may compare the element by its address.
        connect(action, &QAction::triggered, this,
                [this, &element] { emit elementChosen(element); });
        // Stored under the catalogue index, which showFinding(), showToolTip() and elementAction()
        // rely on.
        m_elements[i] = action;
    }
}

void ElementMenu::showActive(const tarvilo::TSkinElement* element)
{
    // Disabling an action also turns off its shortcuts, so the nudge keys do nothing while no
    // element is active.
    for (QAction* nudge : m_nudges)
        nudge->setEnabled(element != nullptr);
    // Compared by address: element must point into SkinElements, as an equal copy elsewhere would
    // check no entry. setChecked() emits no triggered signal, so showing the active element does
    // not choose it again.
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i)
        m_elements[i]->setChecked(element == &tarvilo::SkinElements[i]);
}

// The index is not checked and must be below SkinElementCount. The tooltip is left alone;
// showToolTip() sets it separately.
void ElementMenu::showFinding(std::size_t index, const QString& finding)
{
    QAction* entry = m_elements[index];
    entry->setIcon(finding.isEmpty()
                       ? QIcon()
                       : QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    entry->setStatusTip(finding);
}

void ElementMenu::showToolTip(std::size_t index, const QString& text)
{
    m_elements[index]->setToolTip(text);
}
