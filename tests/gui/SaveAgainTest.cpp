// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/files/FileNameBytes.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/EditorStatusBar.h"
#include "layout/LayoutFile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

using enum tarvilo::PreviewControl;

namespace {

// A layout file with other content, which every save keeps.
const QByteArray Layout = "; skin\r\n[zoomin]\r\nx=48\r\ny=35\r\ncx=192\r\ncy=34\r\ncolor=red\r\n";

// A file that cannot be opened gives the same empty array as an empty file, so a test that cares
// about the difference has to check for existence itself.
QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly drops the old content. The file is closed on return, so the form opened
// afterwards sees all the bytes.
bool write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Every test has its own temporary folder and its own form, so the last used file of one test is
// unknown to the next.
class SaveAgainTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void namesTheLastFile();
    void writesAsSaveDoes();
    void failedSaveLeavesTheEntry();
    void fileWithoutLayout_data();
    void fileWithoutLayout();
    void nameBytesThatAreNotUtf8();
};

// How the action treats a file that may hold no layout: None writes at once, Question asks first,
// Refusal disables the action. The metatype declaration lets the value travel through a test data
// column.
enum class Guard { None, Question, Refusal };
Q_DECLARE_METATYPE(Guard)

void SaveAgainTest::namesTheLastFile()
{
    QTemporaryDir dir;
    TForm1 form;
    SaveAgainAction& again = form.saveAgainAction();
    // Without a file the action is disabled and has a general text; once there is one, the text
    // names the file without its folder, while file() keeps the full path.
    QVERIFY(!again.isEnabled());
    QCOMPARE(again.text(), "&In die zuletzt benutzte Datei speichern");
    QCOMPARE(again.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    const QString opened = dir.filePath(QStringLiteral("skin.ini"));
    QVERIFY(write(opened, Layout));
    form.openLayoutFile(opened);
    QVERIFY(again.isEnabled());
    QCOMPARE(again.text(), "&In „skin.ini“ speichern");
    QCOMPARE(again.file(), opened);

    // A save through the dialog makes its file the one saved into again.
    const QString saved = dir.filePath(QStringLiteral("neu.ini"));
    // Must be in place before Speichern1Click, because the modal dialog keeps that call from
    // returning until it is answered. given() then proves that the dialog really appeared.
    ModalAnswer<QFileDialog> choose([&saved](QFileDialog& dialog) {
        typeOver(fileNameField(dialog), saved);
        QTest::keyClick(fileNameField(dialog), Qt::Key_Return);
    });
    form.Speichern1Click();
    QVERIFY(choose.given());
    QCOMPARE(again.text(), "&In „neu.ini“ speichern");
    QCOMPARE(again.file(), saved);
}

void SaveAgainTest::writesAsSaveDoes()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("skin.ini"));
    const QString reference = dir.filePath(QStringLiteral("reference.ini"));
    // Both files start with the same bytes, so after the two saves any difference comes from the
    // way they were written.
    QVERIFY(write(file, Layout) && write(reference, Layout));
    TForm1 form;
    form.openLayoutFile(file);
    // Layout has a section for zoomin but none for routeinfo, so the comparison covers an element
    // already in the file and one that is not.
    form.previews().setRect(btn_zoomin, {40, 30, 20, 10});
    form.previews().setRect(btn_routeinfo, {1, 2, 3, 4});

    form.saveAgainAction().trigger();
    tarvilo::WriteLayoutFile(QFile::encodeName(reference).toStdString(), form.previews());

    QCOMPARE(contents(file), contents(reference));
    // Equal files alone would also result if neither save changed anything. This checks the new
    // numbers and that the unrelated colour line and the CRLF line ends survive.
    QVERIFY(contents(file).contains("[zoomin]\r\nx=40\r\ny=30\r\ncx=20\r\ncy=10\r\ncolor=red\r\n"));
}

void SaveAgainTest::failedSaveLeavesTheEntry()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("weg"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/skin.ini");
    QVERIFY(write(file, Layout));
    TForm1 form;
    form.openLayoutFile(file);
    // The folder goes after the file was opened, so the action still points to a path that can no
    // longer be written.
    QVERIFY(QDir(folder).removeRecursively());

    QString shown;
    ModalAnswer<QMessageBox> error([&shown](QMessageBox& box) {
        shown = box.text() + u'|' + box.informativeText();
        box.accept();
    });
    form.saveAgainAction().trigger();

    QVERIFY(error.given());
    QCOMPARE(shown, QStringLiteral("nach %1 kann nicht geschrieben werden.|Ordner nicht gefunden")
                        .arg(QDir::toNativeSeparators(file)));
    QVERIFY(!QFile::exists(file));
    // The entry keeps its file after the error, so the user can try again once the folder is back.
    QVERIFY(form.saveAgainAction().isEnabled());
    QCOMPARE(form.saveAgainAction().file(), file);
    QCOMPARE(form.saveAgainAction().text(), "&In „skin.ini“ speichern");
}

void SaveAgainTest::fileWithoutLayout_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Guard>("guard");

    QTest::newRow("a layout") << Layout << Guard::None;
    QTest::newRow("one section") << QByteArray("[infobar]\ncy=1\n") << Guard::None;
    QTest::newRow("empty") << QByteArray() << Guard::Question;
    QTest::newRow("notes") << QByteArray("; Notizen\r\n[farben]\r\nx=1\r\n") << Guard::Question;
    // The length is given because the bytes contain NULs, at which the array would otherwise end.
    // The digit is written as \x31 since \0 followed by 1 would be read as one octal escape.
    // Despite its NULs this text gets the question and not the refusal.
    QTest::newRow("UTF-16 notes") << QByteArray("\xFF\xFE;\0 \0x\0=\0\x31\0\r\0\n\0", 16)
                                  << Guard::Question;
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20)
                             << Guard::Refusal;
    // NUL bytes lead to a refusal here even though the rest reads like an ordinary section.
    QTest::newRow("NUL in notes") << QByteArray("[route]\nx=1\n\0", 14) << Guard::Refusal;
}

void SaveAgainTest::fileWithoutLayout()
{
    QFETCH(QByteArray, before);
    QFETCH(Guard, guard);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notizen.ini"));
    QVERIFY(write(file, before));
    TForm1 form;
    form.openLayoutFile(file);
    form.previews().setRect(btn_zoomin, {40, 30, 20, 10});
    SaveAgainAction& again = form.saveAgainAction();
    const QString refusal = QStringLiteral(
        "„notizen.ini“ ist keine Textdatei und wird nur über „Speichern“ beschrieben.");
    QCOMPARE(again.isEnabled(), guard != Guard::Refusal);
    // Comparing two truth values checks both directions: the tooltip gives the refusal when the
    // action is disabled for that reason, and not otherwise.
    QCOMPARE(again.toolTip() == refusal, guard == Guard::Refusal);

    QString question;
    // Makes a handler that records the message and the default button and then clicks the button
    // with the given text. The text is captured by value because the handler outlives this call.
    auto answer = [&question](const QString& button) {
        return [&question, button](QMessageBox& box) {
            question = box.text() + u'|' + box.defaultButton()->text();
            for (QAbstractButton* choice : box.buttons()) {
                if (choice->text() == button)
                    choice->click();
            }
        };
    };
    // No comes first and must leave the file untouched, so that the Yes after it still meets a
    // file without a layout and is asked again.
    if (guard == Guard::Question) {
        ModalAnswer<QMessageBox> no(answer(QStringLiteral("&Nein")));
        again.trigger();
        QVERIFY(no.given());
        QCOMPARE(question, "„notizen.ini“ enthält kein Layout. Das Layout trotzdem "
                           "hineinschreiben?|&Nein");
        QCOMPARE(contents(file), before);
        ModalAnswer<QMessageBox> yes(answer(QStringLiteral("&Ja")));
        again.trigger();
        QVERIFY(yes.given());
    } else {
        // For None this saves without a message box. For Refusal the action is disabled, and
        // triggering a disabled QAction does nothing, so the bytes stay as they were.
        again.trigger();
    }

    QCOMPARE(contents(file) != before, guard != Guard::Refusal);
    if (guard == Guard::Question) {
        // Once it holds the layout, the file is saved into without a question.
        const QByteArray answered = contents(file);
        // The position changes from 40 to 41, since saving the same rectangle again could leave
        // identical bytes and prove nothing. No answer is prepared, because no question is
        // expected.
        form.previews().setRect(btn_zoomin, {41, 30, 20, 10});
        again.trigger();
        QVERIFY(contents(file) != answered);
    }
}

void SaveAgainTest::nameBytesThatAreNotUtf8()
{
    QTemporaryDir dir;
    const std::filesystem::path folder(QFile::encodeName(dir.path()).toStdString());
    // The byte FF cannot occur in UTF-8, so an ordinary conversion to text and back would lose
    // this name.
    const std::string name = "\xFF\xFE-\xE4.ini";
    std::ofstream(folder / name, std::ios::binary) << Layout.toStdString();
    TForm1 form;
    form.openLayoutFile(FileNameText(QByteArray::fromStdString((folder / name).string())));
    form.previews().setRect(btn_zoomin, {40, 30, 20, 10});

    form.saveAgainAction().trigger();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // If the name changed on its way through the form, the save would create a second file beside
    // the first. One entry with the original bytes rules that out.
    QCOMPARE(names, std::vector<std::string>{name});
    std::ifstream saved(folder / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
    QVERIFY2(bytes.find("[zoomin]\r\nx=40\r\ny=30\r\ncx=20\r\ncy=10\r\n") != std::string::npos,
             bytes.c_str());
}

QTEST_MAIN(SaveAgainTest)
#include "SaveAgainTest.moc"
