// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditedWindow.h"
#include "ModalAnswer.h"
#include "app/ApplicationSetup.h"
#include "gui/dialogs/MessageBoxes.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTextLayout>
#include <algorithm>

namespace {

// What a user sees of a message box.
struct SeenBox
{
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QStringList buttons; // left to right
    QString defaultButton;
    // Whether the box takes its text literally; otherwise angle brackets in a file name could be
    // read as markup.
    bool plainText = false;
    bool centred = false;
};

// Has to be called while the box is showing, since the order of the buttons and the centring are
// read from places on the screen. The result is a copy that outlives the box.
SeenBox look(QMessageBox& box)
{
    QList<QAbstractButton*> buttons = box.buttons();
    // Sorts by the place on the screen, as the order in which the box lists its buttons need not
    // be the one the user sees.
    std::ranges::sort(buttons, {},
                      [](const QAbstractButton* b) { return b->mapToGlobal(QPoint()).x(); });
    SeenBox seen{box.windowTitle(),
                 box.icon(),
                 box.text(),
                 {},
                 {},
                 box.textFormat() == Qt::PlainText,
                 false};
    for (const QAbstractButton* button : buttons)
        seen.buttons << button->text();
    if (box.defaultButton())
        seen.defaultButton = box.defaultButton()->text();
    const QPoint offset = box.frameGeometry().center() - box.screen()->availableGeometry().center();
    // Two pixels in all are allowed for rounding: an offset of 1 and 1 passes, one of 2 and 1 does
    // not.
    seen.centred = offset.manhattanLength() <= 2;
    return seen;
}

// Compares the whole label with its ampersand, so "&Ja" finds the button and "Ja" does not. Gives
// null if no button has the label.
QAbstractButton* buttonLabelled(QMessageBox& box, const QString& label)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// The ways a user closes a message box.
enum class Closing { Enter, Escape, CloseButton, ClickOk, ClickJa, ClickNein };

void close(QMessageBox& box, Closing closing)
{
    switch (closing) {
    case Closing::Enter:
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case Closing::Escape:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case Closing::CloseButton:
        box.close(); // what the window's close button asks for
        break;
    case Closing::ClickOk:
        QTest::mouseClick(buttonLabelled(box, QStringLiteral("OK")), Qt::LeftButton);
        break;
    case Closing::ClickJa:
        QTest::mouseClick(buttonLabelled(box, QStringLiteral("&Ja")), Qt::LeftButton);
        break;
    case Closing::ClickNein:
        QTest::mouseClick(buttonLabelled(box, QStringLiteral("&Nein")), Qt::LeftButton);
        break;
    }
}

// The exit status of an event loop that the program's end did not stop.
constexpr int StillRunning = 42;

// How a label shows one line of its text at its width: where each of its rows begins.
QList<int> rowStarts(const QLabel& label, const QString& line)
{
    // Lays the line out again with the label's own font, alignment and word wrap, since a label
    // does not tell where its rows begin.
    QTextLayout layout(line, label.font());
    QTextOption option(label.alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // A negative indent is QLabel's sign for none set and must not widen the row, so it counts as
    // zero.
    const int width = label.contentsRect().width() - std::max(label.indent(), 0);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        // The width decides how much text the row takes and so where the next one begins. A line
        // that fits gives the list 0 alone, and an empty line also counts as one row.
        row.setLineWidth(width);
        starts << row.textStart();
    }
    layout.endLayout();
    return starts;
}

} // namespace

// Lets the test data carry the enumeration in a column. It has to stand outside the unnamed
// namespace, at global scope.
Q_DECLARE_METATYPE(Closing)

class MessageBoxTest : public QObject
{
    Q_OBJECT

public:
    static void initMain();

private slots:
    void initTestCase();
    void infoText();
    void infoBox_data();
    void infoBox();
    void infoBoxLines_data();
    void infoBoxLines();
    void exitQuestion_data();
    void exitQuestion();
    void menuKeys();
    void errorDisplayText_data();
    void errorDisplayText();
    void errorDisplay();
};

// QTEST_MAIN calls this before it makes the application, the last moment at which the platform can
// still be chosen by the environment.
void MessageBoxTest::initMain()
{
    // Two screens for the Info box's lines: the offscreen platform's usual 800 × 600 first, so
    // that every other case sees the screen it always did, and a wide one beside it.
    static QTemporaryFile screens;
    // On another platform, or if the file cannot be opened, the environment stays as it is, and
    // the count of screens in initTestCase then decides whether the tests go on.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !screens.open())
        return;
    screens.write(R"({"screens": [
        {"name": "narrow", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},
        {"name": "wide", "x": 800, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}]})");
    // Closing writes the text out. The file has to last until the application is made and reads
    // it, which the static object sees to.
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
}

void MessageBoxTest::initTestCase()
{
    SetUpApplication(*qApp);
    // Shows that the configuration took effect; infoBoxLines looks for both screens by name.
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void MessageBoxTest::infoText()
{
    const QStringList lines = InfoText().split(u'\n');
    const QStringList expected{
        "Tarvilo V0.1.1",
        "",
        "Dieses kleine Programm soll, wenn es denn von mir weiterentwickelt und",
        "freigegeben wird, den Mitgliedern von FELSKAMP bei der Bearbeitung",
        "eigener Skins für den Mobile Navigator|4 helfen.",
        "",
        "Wichtiger Hinweis!",
        "Es handelt sich hier um eine absolute Alpha-Version des Programms!",
        "Für Fehler bzw. Schäden, die durch die Verwendung des Programms oder durch",
        "die Nutzung der mit diesem Programm ermittelten Einstellwerte entstehen,",
        "übernehme ich keinerlei Haftung!",
        "",
        "Feedback via E-Mail oder im Forum",
        "", // after the final line break
    };
    // The sizes are compared first, so that the loop can index both lists, and a difference is
    // then reported for a single line.
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], expected[i]);
}

void MessageBoxTest::infoBox_data()
{
    QTest::addColumn<Closing>("closing");

    QTest::newRow("Enter") << Closing::Enter;
    QTest::newRow("Escape") << Closing::Escape;
    QTest::newRow("close button") << Closing::CloseButton;
    QTest::newRow("OK") << Closing::ClickOk;
}

void MessageBoxTest::infoBox()
{
    QFETCH(Closing, closing);

    EditedWindow editor;
    QVERIFY(editor.active);
    const QStringList before = editor.state();
    // The second round shows that the box opens again after it was closed, with the same look.
    for (int time = 0; time < 2; ++time) {
        SeenBox seen;
        // The answer has to wait before the command is triggered, because the trigger returns only
        // once the box is closed.
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            seen = look(box);
            close(box, closing);
        });
        editor.form.Info1->trigger();
        QVERIFY(answer.given());
        QCOMPARE(seen.caption, QStringLiteral("Information"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.text, InfoText());
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.plainText);
        QVERIFY(seen.centred);
    }
    QCOMPARE(editor.state(), before);
}

void MessageBoxTest::infoBoxLines_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("rows");

    // Wide enough for every line: thirteen rows as written. Five lines are wider than half of
    // 800 pixels and take two rows each; the others still take one.
    QTest::newRow("1280 x 1024") << "wide" << 13;
    QTest::newRow("800 x 600") << "narrow" << 18;
}

void MessageBoxTest::infoBoxLines()
{
    QFETCH(QString, screen);
    QFETCH(int, rows);

    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found = std::ranges::find(screens, screen, &QScreen::name);
    QVERIFY(found != screens.end());
    const QRect available = (*found)->availableGeometry();
    QWidget parent;
    // The box is expected on the screen of its parent, so the parent is put on the wanted screen
    // and shown before the box opens.
    parent.setScreen(*found);
    parent.move(available.topLeft());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    // Without the last line break the text splits into thirteen lines. Keeping it would add an
    // empty fourteenth and one row too many to the total.
    const QStringList lines = InfoText().chopped(1).split(u'\n');
    QList<QList<int>> shown;
    QList<bool> fits; // narrower than half the screen
    bool whole = false;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // A failed check leaves only this lambda. The box is then still open, which ModalAnswer
        // reports before it closes the box.
        QVERIFY(label);
        QVERIFY(available.contains(box.frameGeometry()));
        for (const QString& line : lines) {
            shown << rowStarts(*label, line);
            fits << (label->fontMetrics().horizontalAdvance(line) <= available.width() / 2);
        }
        // Nothing cut off at the bottom.
        whole = label->height() >= label->heightForWidth(label->width());
        close(box, Closing::Escape);
    });
    ShowInfoBox(&parent);
    QVERIFY(answer.given());
    QVERIFY(whole);

    qsizetype total = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Checks both directions: a line that fits must stay in one row, and a wider one must be
        // wrapped.
        QVERIFY2(fits[i] == (shown[i].size() == 1), qPrintable(line));
        // Rows begin after a blank: wrapped at word boundaries.
        for (const int start : shown[i].sliced(1))
            QVERIFY2(line[start - 1] == u' ', qPrintable(line));
        total += shown[i].size();
    }
    // On the narrow screen eight lines of one row and five of two make 18.
    QCOMPARE(total, rows);
}

void MessageBoxTest::exitQuestion_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<bool>("ends");

    QTest::newRow("Enter") << Closing::Enter << true;
    QTest::newRow("&Ja") << Closing::ClickJa << true;
    QTest::newRow("Escape") << Closing::Escape << false;
    QTest::newRow("&Nein") << Closing::ClickNein << false;
    QTest::newRow("close button") << Closing::CloseButton << false;
}

void MessageBoxTest::exitQuestion()
{
    QFETCH(Closing, closing);
    QFETCH(bool, ends);

    EditedWindow editor;
    QVERIFY(editor.active);
    const QStringList before = editor.state();
    SeenBox seen;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        seen = look(box);
        close(box, closing);
    });
    // The command runs inside the application's event loop, as in the program; a loop that the
    // command did not end is ended afterwards with another status.
    QTimer::singleShot(0, &editor.form, [&] {
        editor.form.Beenden1->trigger();
        // Started only after the command has returned. After a yes the loop should already be
        // ending with 0; otherwise this runs next and gives 42. A timer that has not fired goes
        // with the window.
        QTimer::singleShot(0, &editor.form, [] { QCoreApplication::exit(StillRunning); });
    });
    QCOMPARE(QApplication::exec(), ends ? 0 : StillRunning);
    QVERIFY(answer.given());
    QCOMPARE(seen.caption, QStringLiteral("Bestätigen"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.text, QStringLiteral("Programm jetzt beenden?"));
    QCOMPARE(seen.buttons, QStringList({"&Ja", "&Nein"}));
    QCOMPARE(seen.defaultButton, QStringLiteral("&Ja"));
    QVERIFY(seen.plainText);
    QVERIFY(seen.centred);
    QCOMPARE(editor.state(), before);
    // The command ends the event loop but does not hide the window, whichever way the box was
    // closed.
    QVERIFY(editor.form.isVisible());
}

void MessageBoxTest::menuKeys()
{
    EditedWindow editor;
    QVERIFY(editor.active);
    QStringList captions;
    ModalAnswer<QMessageBox> info([&](QMessageBox& box) {
        captions << box.windowTitle();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    QTest::keyClick(&editor.form, Qt::Key_I, Qt::AltModifier);
    // The key click may return before the box has come and been answered, hence the wait.
    QTRY_VERIFY(info.given());

    // Made only after the first box is answered, as both objects wait for any message box and
    // could take the same one.
    ModalAnswer<QMessageBox> exit([&](QMessageBox& box) {
        captions << box.windowTitle();
        QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier);
        // An access letter clicks its button a moment later, as if pressed by the mouse.
        QTRY_VERIFY(!box.isVisible());
    });
    // Without a window manager nothing gives the window the focus back.
    editor.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor.form));
    QTest::keyClick(&editor.form, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    // Inside an open menu the letter alone chooses the entry, without Alt.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_B);
    QTRY_VERIFY(exit.given());
    QCOMPARE(captions, QStringList({"Information", "Bestätigen"}));
}

void MessageBoxTest::errorDisplayText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "nach /a/b.ini kann nicht geschrieben werden"
                            << "nach /a/b.ini kann nicht geschrieben werden.";
    QTest::newRow("full stop") << "Fehler."
                               << "Fehler.";
    // The slash has the code directly after the full stop, so it is the nearest character that
    // still gets a stop behind it. The hyphen, directly before, gets none.
    QTest::newRow("slash sorts after") << "/tmp/"
                                       << "/tmp/.";
    QTest::newRow("digit") << "Code 5"
                           << "Code 5.";
    QTest::newRow("umlaut") << "schön"
                            << "schön.";
    QTest::newRow("exclamation sorts before") << "Halt!"
                                              << "Halt!";
    QTest::newRow("hyphen sorts before") << "Ende -"
                                         << "Ende -";
    QTest::newRow("closing parenthesis sorts before") << "(x)"
                                                      << "(x)";
    // An empty message has no last character to look at and stays empty.
    QTest::newRow("empty") << ""
                           << "";
}

void MessageBoxTest::errorDisplayText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorDisplayText(message), shown);
}

void MessageBoxTest::errorDisplay()
{
    SeenBox seen;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        seen = look(box);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // The angle brackets in the name have to reach the user as written, which only a box with
    // plain text ensures. The last letter is an i, so a full stop is added.
    ShowApplicationError(nullptr, QStringLiteral("nach /x/<y>.ini kann nicht geschrieben werden"));
    QVERIFY(answer.given());
    QCOMPARE(seen.caption, QStringLiteral("Tarvilo V0.1.1"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("nach /x/<y>.ini kann nicht geschrieben werden."));
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QVERIFY(seen.plainText);
    QVERIFY(seen.centred);
}

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
