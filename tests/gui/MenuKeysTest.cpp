// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/dialogs/HelpMenu.h"
#include "gui/dialogs/MouseAndKeysDialog.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/NudgeCommand.h"
#include "gui/editing/PreviewContextMenu.h"
#include "gui/editing/SelectionCommands.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/PreviewZoom.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

namespace {

// The access letter of the text, lower case, or none.
std::optional<QChar> accessLetter(const QString& text)
{
    // The bound leaves out the last character, since an ampersand there has no letter behind it,
    // and an empty text runs no pass. "&Datei" gives d.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        // A doubled ampersand is a literal one, so both are stepped over. In "A && &B" the second
        // of the pair would otherwise yield the blank behind it instead of b.
        ++i;
    }
    return std::nullopt;
}

// Every menu of the window: its menu bar and every menu and submenu, the context menu too.
QList<QWidget*> menus(TForm1& form)
{
    QList<QWidget*> found{form.MainMenu1};
    // The context menu starts the queue and the menus of the bar join it. Submenus are added while
    // the queue is worked off.
    QList<QMenu*> open{&form.selectionCommands().contextMenu()};
    for (QAction* action : form.MainMenu1->actions()) {
        if (action->menu())
            open << action->menu();
    }
    while (!open.isEmpty()) {
        QMenu* menu = open.takeFirst();
        // A menu that can be reached in two ways is listed once. The check also ends the loop
        // should menus ever lead back to each other.
        if (found.contains(menu))
            continue;
        found << menu;
        for (QAction* action : menu->actions()) {
            if (action->menu())
                open << action->menu();
        }
    }
    return found;
}

// The keys as the help text spells them: German names of the modifiers, every arrow key as
// "Pfeiltaste", the page keys as "Bild↓" and "Bild↑".
QString spelled(const QKeySequence& keys)
{
    // Only the first combination of the sequence is spelled, so a shortcut of several key presses
    // in a row would be checked by its first part alone.
    const QKeyCombination combination = keys[0];
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The order Strg, Alt, Umschalt is fixed here, and the help text has to follow it:
    // Ctrl+Shift+D becomes "Strg+Umschalt+D".
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Strg");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Umschalt");
    switch (combination.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        parts << QStringLiteral("Pfeiltaste");
        break;
    case Qt::Key_PageDown:
        parts << QStringLiteral("Bild↓");
        break;
    case Qt::Key_PageUp:
        parts << QStringLiteral("Bild↑");
        break;
    default:
        // The key goes in without its modifiers, which are already in the list. The portable form
        // does not depend on the language or the platform, so Ctrl+0 gives "Strg+0" everywhere.
        parts << QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    }
    return parts.join(u'+');
}

// Turns the wheel over the middle of the widget. The delta is Qt's angle delta, where 120 is one
// notch of a common wheel. The event is handled before the call returns, so the caller can compare
// the zoom at once.
void wheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at = widget->rect().center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Each test function builds its own window, so no selection, zoom or moved element carries over
// from one to the next.
class MenuKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void accessLettersAreUnique();
    void arrangingHasAccessLetters();
    void largeNudgeHasASecondKey_data();
    void largeNudgeHasASecondKey();
    void nudgingNeedsASelection();
    void zoomKeysAndWheel();
    void helpOnF1();
    void helpExplainsEveryMenuKey();
    void helpSaysHowNudgesMakeOneStep();
};

void MenuKeysTest::accessLettersAreUnique()
{
    TForm1 form;
    const QList<QWidget*> all = menus(form);
    // Guards against a search that finds next to nothing, with which the loop below would pass
    // without having checked much.
    QVERIFY(all.size() > 5);
    for (const QWidget* menu : all) {
        // Starts afresh for each menu, as a letter has to be unique only among the entries of one
        // menu.
        QHash<QChar, QString> taken;
        for (const QAction* action : menu->actions()) {
            const std::optional<QChar> letter = accessLetter(action->text());
            if (!letter)
                continue;
            QVERIFY2(
                !taken.contains(*letter),
                qPrintable(QStringLiteral("%1: „%2“ and „%3“")
                               .arg(menu->objectName(), taken.value(*letter), action->text())));
            taken.insert(*letter, action->text());
        }
    }
}

void MenuKeysTest::arrangingHasAccessLetters()
{
    TForm1 form;
    bool seen = false;
    for (QWidget* menu : menus(form)) {
        // The menu is recognised by its accessible name, so renaming that makes the check of seen
        // at the end fail instead of passing with nothing looked at.
        if (menu->accessibleName() != u"Anordnen")
            continue;
        seen = true;
        // A separator has no text to carry a letter and is excused.
        for (const QAction* action : menu->actions())
            QVERIFY2(action->isSeparator() || accessLetter(action->text()),
                     qPrintable(action->text()));
    }
    QVERIFY(seen);
}

void MenuKeysTest::largeNudgeHasASecondKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("moved");

    // The letters A, D, W and S stand for left, right, up and down, ten pixels each. The row with
    // the arrow key checks that the first key still works beside the second.
    QTest::newRow("Alt+Shift+A") << int(Qt::Key_A) << QPoint(-10, 0);
    QTest::newRow("Alt+Shift+D") << int(Qt::Key_D) << QPoint(10, 0);
    QTest::newRow("Alt+Shift+W") << int(Qt::Key_W) << QPoint(0, -10);
    QTest::newRow("Alt+Shift+S") << int(Qt::Key_S) << QPoint(0, 10);
    QTest::newRow("Alt+Shift+Left") << int(Qt::Key_Left) << QPoint(-10, 0);
}

void MenuKeysTest::largeNudgeHasASecondKey()
{
    QFETCH(int, key);
    QFETCH(QPoint, moved);
    ShownWindow window;
    QVERIFY(window.active);
    window.form.btn_routeClick(btn_zoomout);

    // Sent to the window and not to a widget, so that the key takes the way through the shortcuts
    // as a real one does.
    QTest::keyClick(window.form.windowHandle(), Qt::Key(key), Qt::AltModifier | Qt::ShiftModifier);

    // Size first, then left and top. In the row with A the button goes from left 192 to 182, with
    // its top still at 178 and its size unchanged.
    QCOMPARE(window.form.previews().rect(btn_zoomout),
             (TElementRect{48, 35, 192 + moved.x(), 178 + moved.y()}));
}

void MenuKeysTest::nudgingNeedsASelection()
{
    ShownWindow window;
    QVERIFY(window.active);
    QMenu* nudges = nullptr;
    for (QAction* action : window.form.editing().menu().actions()) {
        if (action->menu() && action->menu()->objectName() == QStringLiteral("Verschieben1"))
            nudges = action->menu();
    }
    QVERIFY(nudges);
    // Reads the actions anew at each call, so the same lambda serves before, during and after the
    // selection.
    const auto enabled = [nudges] {
        QList<bool> states;
        for (const QAction* action : nudges->actions())
            states << action->isEnabled();
        return states;
    };
    // The comparison also pins the number of entries: a ninth action or a separator in the submenu
    // fails here.
    QCOMPARE(enabled(), QList<bool>(8, false));
    window.form.btn_routeClick(btn_pan);
    QCOMPARE(enabled(), QList<bool>(8, true));
    window.form.editing().menu().clearSelection()->trigger();
    QCOMPARE(enabled(), QList<bool>(8, false));
}

void MenuKeysTest::zoomKeysAndWheel()
{
    ShownWindow window;
    QVERIFY(window.active);
    PreviewZoom& zoom = window.form.zoom();

    QTest::keyClick(window.form.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(zoom.factor(), 2);
    QTest::keyClick(window.form.windowHandle(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(zoom.factor(), 1);

    QWidget* map = window.form.Panel2;
    // Without Ctrl the wheel must leave the zoom alone. With Ctrl it has to work over a button of
    // the preview as well as over the bare panel.
    wheel(map, 120, Qt::NoModifier);
    QCOMPARE(zoom.factor(), 1);
    wheel(window.form.previews().widget(btn_zoomin), 120, Qt::ControlModifier);
    QCOMPARE(zoom.factor(), 2);
    // A fine wheel: half a notch is no step yet.
    wheel(map, 60, Qt::ControlModifier);
    QCOMPARE(zoom.factor(), 2);
    // The second half completes the notch: 60 and 60 make 120, one step from 2 to 3.
    wheel(map, 60, Qt::ControlModifier);
    QCOMPARE(zoom.factor(), 3);
    // Two notches in a single event count as two steps, from 3 down to 1.
    wheel(map, -240, Qt::ControlModifier);
    QCOMPARE(zoom.factor(), 1);
}

void MenuKeysTest::helpOnF1()
{
    ShownWindow window;
    QVERIFY(window.active);
    QTest::keyClick(window.form.windowHandle(), Qt::Key_F1);
    MouseAndKeysDialog* help = window.form.helpMenu().dialog();
    // Waits for the dialog, which need not be showing yet when the key click returns.
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), "Maus und Tasten");
}

void MenuKeysTest::helpExplainsEveryMenuKey()
{
    TForm1 form;
    // The plain text is searched, so markup inside the help cannot split the name of a key.
    const QString help = form.helpMenu().dialog()->text()->toPlainText();
    for (const char* heading : {"Maus", "Tasten", "Markierungen"})
        QVERIFY2(help.contains(QLatin1StringView(heading)), heading);
    int keys = 0;
    for (QWidget* menu : menus(form)) {
        for (const QAction* action : menu->actions()) {
            // Goes through all shortcuts of an action, so a second key needs its place in the help
            // just like the first.
            for (const QKeySequence& shortcut : action->shortcuts()) {
                QVERIFY2(help.contains(spelled(shortcut)),
                         qPrintable(action->text() + u' ' + spelled(shortcut)));
                ++keys;
            }
        }
    }
    // Undo, zoom, nudging, stepping, selecting, saving again and the help itself.
    QVERIFY(keys > 20);
}

void MenuKeysTest::helpSaysHowNudgesMakeOneStep()
{
    // Ties the constant to the wording of the help: with another pause this test no longer
    // compiles until the text is looked at again.
    static_assert(NudgeCommand::BurstPause == std::chrono::seconds(1),
                  "the help gives the pause that ends a burst of nudges as one second");
    TForm1 form;
    const QString help = form.helpMenu().dialog()->text()->toPlainText();
    QVERIFY(help.contains(QStringLiteral("ein einziger Schritt für „Rückgängig“")));
    QVERIFY(help.contains(QStringLiteral("weniger als eine Sekunde")));
}

QTEST_MAIN(MenuKeysTest)
#include "MenuKeysTest.moc"
