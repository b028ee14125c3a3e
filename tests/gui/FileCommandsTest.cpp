// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditedWindow.h"
#include "ModalAnswer.h"
#include "app/ApplicationSetup.h"
#include "gui/dialogs/LayoutFileDialog.h"
#include "gui/files/FileNameBytes.h"
#include "layout/LayoutFile.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <map>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;

namespace {

// Rectangles that a layout file of the tests gives some elements; the others keep their defaults.
const std::map<std::string_view, TElementRect> FileRects{
    {"zoomin", {50, 36, 190, 30}},
    {"distance", {60, 40, -1, 250}},
    {"schematic2", {0, 0, 0, 0}},
};

// Both layoutText() and the checks after loading take their rectangles from here, so a change in
// FileRects reaches the written file and the expectation together.
TElementRect fileRect(const tarvilo::TSkinElement& element)
{
    const auto found = FileRects.find(element.Section);
    return found != FileRects.end() ? found->second : element.DefaultRect;
}

// A layout file as users keep one: a comment, a section of another program between the element
// sections, each with its four keys.
QByteArray layoutText()
{
    // The bytes matter, not just the values: tests compare whole files with this text, including
    // the CRLF line ends.
    QByteArray text = "; eigener Skin\r\n";
    for (const tarvilo::TSkinElement* element : tarvilo::FileOrder()) {
        const TElementRect r = fileRect(*element);
        // The keys x and y hold the width and height, cx and cy the left and top. "zoomin" with
        // {50, 36, 190, 30} becomes x=50, y=36, cx=190, cy=30.
        text += QStringLiteral("[%1]\r\nx=%2\r\ny=%3\r\ncx=%4\r\ncy=%5\r\n")
                    .arg(QLatin1StringView(element->Section))
                    .arg(r.Width)
                    .arg(r.Height)
                    .arg(r.Left)
                    .arg(r.Top)
                    .toLatin1();
        // Puts the section of the other program between two element sections, where a save that
        // rewrites the file from scratch would lose it.
        if (element->Section == "pan")
            text += "[anderes]\r\nfarbe=rot\r\n";
    }
    return text;
}

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    // The marker keeps a file that can't be opened apart from an empty one, so tests can also
    // compare against "<fehlt>" to show that no file was created.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

void write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // A failed check here marks the test as failed but returns from this helper alone; the calling
    // test runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Whether the message box is a question of a file dialog.
bool asksForFileDialog(const QMessageBox& box)
{
    // Tells the two kinds of message box apart by their parent: the question about replacing a
    // file belongs to the file dialog, an error message does not.
    return qobject_cast<const QFileDialog*>(box.parentWidget()) != nullptr;
}

// Chooses the file in the dialog that the command shows, agreeing to replace it if asked.
struct ChooseFile
{
    // Construct it before triggering the command: the command doesn't return until its dialog is
    // closed, so the answer must be waiting by then. The name is captured by value and outlives
    // the caller's string.
    explicit ChooseFile(const QString& fileName)
        : dialog([fileName](QFileDialog& shown) { typeFileName(shown, fileName); })
    {}

    // Being asked is optional here. Tests read replace.given() to learn whether the question came
    // up.
    ModalAnswer<QMessageBox> replace{
        [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); },
        asksForFileDialog};
    ModalAnswer<QFileDialog> dialog;
};

// What the error display showed.
struct ErrorBox
{
    // The callback writes into this object through the captured this, so an ErrorBox must stay
    // where it was built while a box can still appear. It skips questions of a file dialog, which
    // lets it wait next to a ChooseFile.
    ErrorBox()
        : answer(
              [this](QMessageBox& box) {
                  caption = box.windowTitle();
                  icon = box.icon();
                  text = box.text();
                  // Return closes the box, and with it the command goes on, so what the box showed
                  // is copied first.
                  QTest::keyClick(&box, Qt::Key_Return);
              },
              [](const QMessageBox& box) { return !asksForFileDialog(box); })
    {}

    ModalAnswer<QMessageBox> answer;
    QString caption;
    // Stays at NoIcon if no error box appears.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

} // namespace

// Runs the form's Laden1 and Speichern1 actions with prepared answers for the modal dialogs, then
// compares the window's state and the bytes on disk with what they were before. The test functions
// share one temporary folder but use different file names, so they don't depend on each other's
// files.
class FileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openLoadsTheLayoutOnly_data();
    void openLoadsTheLayoutOnly();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void saveShowsNothing();
    void failedSaveShowsTheError_data();
    void failedSaveShowsTheError();
    void fileOfTheCommandLine();
    void fileOfTheCommandLineNotInUtf8();
    void openMoveAndSaveIntoTheSameFile();

private:
    QTemporaryDir m_dir;
};

void FileCommandsTest::initTestCase()
{
    SetUpApplication(*qApp);
    // Qt's file dialog keeps its own history in the user's settings; not the user's here.
    QStandardPaths::setTestModeEnabled(true);
    // If this fails, Qt Test runs none of the tests, which would otherwise write their files to an
    // unknown place.
    QVERIFY(m_dir.isValid());
}

void FileCommandsTest::openLoadsTheLayoutOnly_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("layout file") << true;
    QTest::newRow("missing file, typed") << false;
}

void FileCommandsTest::openLoadsTheLayoutOnly()
{
    QFETCH(bool, exists);

    const QString fileName = m_dir.filePath(QStringLiteral("laden.ini"));
    // Both rows use the same name, so a file left by the earlier row has to go before the row with
    // the missing file.
    QFile::remove(fileName);
    if (exists)
        write(fileName, layoutText());
    EditedWindow window;
    QVERIFY(window.active);
    // state() starts with six strings, the selection, the label and the four value fields,
    // followed by the rectangles. Loading changes rectangles, so only those six are compared
    // afterwards.
    const QStringList before = window.state();
    std::map<PreviewControl, TElementRect> rectsBefore;
    for (const PreviewControl control : tarvilo::AllPreviewControls())
        rectsBefore[control] = window.form.previews().rect(control);

    ChooseFile choose(fileName);
    window.form.Laden1->trigger();
    QVERIFY(choose.dialog.given());
    // Opening asks nothing, even for a name that doesn't exist.
    QVERIFY(!choose.replace.given());

    // Controls of no stored element, such as the edited "auto", keep what they had.
    for (const PreviewControl control : tarvilo::AllPreviewControls()) {
        // Three cases: a control without a stored element keeps its rectangle, a stored one takes
        // that of the file, and with the file missing it becomes empty. "distance", for instance,
        // gets {60, 40, -1, 250} or {0, 0, 0, 0}.
        const tarvilo::TSkinElement* element = tarvilo::FindByControl(control);
        const TElementRect expected = !element || !element->Stored ? rectsBefore[control]
                                      : exists                     ? fileRect(*element)
                                                                   : TElementRect{};
        QCOMPARE(window.form.previews().rect(control), expected);
    }
    // The selection, the label and the value fields show what they showed before.
    QCOMPARE(window.state().mid(0, 6), before.mid(0, 6));
    // Opening must neither rewrite the file nor create the missing one.
    QCOMPARE(contents(fileName), exists ? layoutText() : QByteArray("<fehlt>"));
}

void FileCommandsTest::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("Öffnen") << true;
    QTest::newRow("Speichern") << false;
}

void FileCommandsTest::cancelChangesNothing()
{
    QFETCH(bool, open);

    const QString fileName = m_dir.filePath(QStringLiteral("abbruch.ini"));
    // The file exists and differs from the window's layout, so a load that slips through would
    // show in the state and a save in the bytes.
    write(fileName, layoutText());
    EditedWindow window;
    const QStringList before = window.state();
    // A usable name is typed before Escape, so it is the cancelling, not an empty field, that
    // keeps the command from acting.
    ModalAnswer<QFileDialog> cancel([&](QFileDialog& shown) {
        typeOver(fileNameField(shown), fileName);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    // Closes an unexpected message box, which would otherwise block the test, and records that it
    // came.
    ModalAnswer<QMessageBox> noBox([](QMessageBox& box) { box.reject(); });
    (open ? window.form.Laden1 : window.form.Speichern1)->trigger();
    QVERIFY(cancel.given());
    QVERIFY(!noBox.given());
    QCOMPARE(window.state(), before);
    QCOMPARE(contents(fileName), layoutText());
}

void FileCommandsTest::saveShowsNothing()
{
    const QString fileName = m_dir.filePath(QStringLiteral("neu/layout")); // no extension
    // The folder must exist, since saving into a missing one is an error; the file itself must
    // not, or the dialog would ask about replacing it.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("neu")));
    const QString reference = m_dir.filePath(QStringLiteral("referenz.ini"));
    EditedWindow window;
    const QStringList before = window.state();
    // Writes the same previews without the dialog. The file saved by the command must match it
    // byte for byte, under the typed name and without an added extension.
    tarvilo::WriteLayoutFile(QFile::encodeName(reference).toStdString(), window.form.previews());

    ChooseFile choose(fileName);
    ModalAnswer<QMessageBox> noBox([](QMessageBox& box) { box.reject(); });
    window.form.Speichern1->trigger();
    QVERIFY(choose.dialog.given());
    QVERIFY(!noBox.given());
    QCOMPARE(contents(fileName), contents(reference));
    QCOMPARE(window.state(), before);
}

void FileCommandsTest::failedSaveShowsTheError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    // The read-only file exists, so the dialog asks about replacing it before the save fails. In
    // the missing folder there is nothing to replace.
    QTest::newRow("read-only file") << "gesperrt.ini" << true;
    QTest::newRow("missing folder") << "fehlt/layout.ini" << false;
}

void FileCommandsTest::failedSaveShowsTheError()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);

    const QString fileName = m_dir.filePath(name);
    if (readOnly) {
        write(fileName, layoutText());
        // Set after the content is written, since write() could not open the file any more.
        QVERIFY(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup |
                                                    QFile::ReadOther)); // 0444
    }
    EditedWindow window;
    const QStringList before = window.state();
    ChooseFile choose(fileName);
    ErrorBox error;
    window.form.Speichern1->trigger();
    QVERIFY(choose.dialog.given());
    // This holds for both rows because the read-only row is also the one whose file exists.
    QCOMPARE(choose.replace.given(), readOnly);
    QVERIFY(error.answer.given());
    QCOMPARE(error.caption, QStringLiteral("Tarvilo V0.1.1"));
    QCOMPARE(error.icon, QMessageBox::Critical);
    // The message names the full path as it was typed into the dialog.
    QCOMPARE(error.text, QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(fileName));
    // A failed save leaves the old content whole, and where there was no file, none appears.
    QCOMPARE(contents(fileName), readOnly ? layoutText() : QByteArray("<fehlt>"));
    QCOMPARE(window.state(), before);

    // The program goes on: the next save, elsewhere, works.
    const QString elsewhere = m_dir.filePath(QStringLiteral("woanders.ini"));
    // The second row finds this file already written by the first; ChooseFile then agrees to
    // replace it.
    ChooseFile next(elsewhere);
    window.form.Speichern1->trigger();
    QVERIFY(next.dialog.given());
    // The new file starts directly with its first section, unlike layoutText(), which begins with
    // a comment line.
    QVERIFY(contents(elsewhere).startsWith("[route]"));
}

void FileCommandsTest::fileOfTheCommandLine()
{
    // Spaces and an umlaut in the name check that it passes through unchanged.
    const QString fileName = m_dir.filePath(QStringLiteral("Skin für Tests.ini"));
    write(fileName, layoutText());
    TForm1 form;
    // Relative to the working folder, as a file manager may pass it.
    form.openLayoutFile(QDir::current().relativeFilePath(fileName));
    const tarvilo::TSkinElement& distance = *tarvilo::FindBySection("distance");
    // The rectangle has a left of -1, so this also shows that a negative position survives
    // reading.
    QCOMPARE(form.previews().rect(PreviewControl::btn_distance1), fileRect(distance));

    // "Öffnen" then starts with that file in its folder; "Speichern" does not.
    ModalAnswer<QFileDialog> open([](QFileDialog& shown) {
        // The field holds the bare name; the folder is checked separately below and must be
        // absolute although a relative path was passed in.
        QCOMPARE(fileNameField(shown)->text(), QStringLiteral("Skin für Tests.ini"));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    form.Laden1->trigger();
    QVERIFY(open.given());
    QCOMPARE(form.openDialog()->directory().absolutePath(), m_dir.path());
    ModalAnswer<QFileDialog> save([](QFileDialog& shown) {
        QCOMPARE(fileNameField(shown)->text(), QString());
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    form.Speichern1->trigger();
    QVERIFY(save.given());
}

void FileCommandsTest::fileOfTheCommandLineNotInUtf8()
{
    // These name bytes are not valid UTF-8, so the file can't be addressed through an ordinary
    // round trip by way of UTF-8 text.
    const QByteArray fileName = QFile::encodeName(m_dir.path()) + "/\xe4\xf6\xfc.ini";
    // The standard stream takes the bytes as they are. The temporary stream is destroyed at the
    // end of the statement, which flushes and closes the file before it is loaded.
    std::ofstream(fileName.toStdString(), std::ios::binary) << layoutText().toStdString();
    TForm1 form;
    form.openLayoutFile(FileNameText(fileName));
    const tarvilo::TSkinElement& distance = *tarvilo::FindBySection("distance");
    QCOMPARE(form.previews().rect(PreviewControl::btn_distance1), fileRect(distance));
}

// Goes the whole way of a user's edit: load, select by click, type a position, save over the same
// file.
void FileCommandsTest::openMoveAndSaveIntoTheSameFile()
{
    const QString fileName = m_dir.filePath(QStringLiteral("skin.ini"));
    write(fileName, layoutText());
    TForm1 form;
    // The test works through the global pointer from here on, so it must point to this local form
    // before the first event.
    Form1 = &form;
    // A failed check leaves early; Form1 must not outlive the window even then.
    const auto forgetForm = qScopeGuard([] { Form1 = nullptr; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    {
        // The block ends the life of this answer before the one for saving is set up, so two
        // answers don't wait for a file dialog at once.
        ChooseFile open(fileName);
        Form1->Laden1->trigger();
        QVERIFY(open.dialog.given());
    }

    QTest::mouseClick(Form1->previews().widget(PreviewControl::btn_zoomin), Qt::LeftButton);
    QCOMPARE(active_element, QStringLiteral("zoomin"));
    // 190 is the left value that FileRects gives "zoomin", so the field shows the loaded position
    // and not the default.
    QCOMPARE(Form1->posx->text(), QStringLiteral("190"));
    // Return applies the typed value. Left goes from 190 to 100 while width, height and top stay
    // at 50, 36 and 30.
    typeOver(Form1->posx, QStringLiteral("100"));
    QTest::keyClick(Form1->posx, Qt::Key_Return);
    QCOMPARE(Form1->previews().rect(PreviewControl::btn_zoomin), TElementRect({50, 36, 100, 30}));

    ChooseFile save(fileName);
    Form1->Speichern1->trigger();
    QVERIFY(save.dialog.given());
    QVERIFY(save.replace.given());
    // Only the moved element's X differs; the comment and the other section stay.
    QByteArray expected = layoutText();
    // Searching from the section's heading keeps the replacement away from an equal cx line in an
    // earlier section. The 6 is the length of "cx=190".
    const qsizetype zoomin = expected.indexOf("[zoomin]");
    expected.replace(expected.indexOf("cx=190", zoomin), 6, "cx=100");
    QCOMPARE(contents(fileName), expected);
}

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
