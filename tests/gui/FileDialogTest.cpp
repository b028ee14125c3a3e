// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "app/ApplicationSetup.h"
#include "gui/dialogs/LayoutFileDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Tests LayoutFileDialog by running execute() while prepared callbacks operate the shown Qt dialog
// with keys and clicks. Since execute() blocks until the dialog closes, an answer is set up before
// the call and asked afterwards whether it was given. The helpers reach into the dialog's child
// widgets by object name to read its filters, list and file name. The tests cover filtering,
// column widths, what a dialog remembers between uses, names passed on as typed, and the question
// before replacing a file.
void createFiles(const QDir& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        // Opening for writing is enough to create an empty file. On failure this returns from the
        // helper, not from the calling test.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

QComboBox* filterBox(QFileDialog& dialog)
{
    // This is the object name inside Qt's own file dialog. A dialog drawn by the platform has no
    // such child, and the result would be null.
    return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

QStringList shownFilters(QFileDialog& dialog)
{
    QStringList labels;
    for (int i = 0; i < filterBox(dialog)->count(); ++i)
        labels << filterBox(dialog)->itemText(i);
    return labels;
}

// The names the dialog's file list shows, sorted.
QStringList listedNames(QFileDialog& dialog)
{
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // Rows are counted below the view's root index, so they are the entries of the current folder
    // that passed the filter; column 0 holds the name.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    // The sort is case-sensitive and puts capitals first: "OLD.INI", "Skin.Ini", "layout.ini".
    // Expected lists must be written in that order.
    names.sort();
    return names;
}

// Chooses the filter with this label as a user does with the keyboard.
void chooseFilter(QFileDialog& dialog, const QString& label)
{
    QComboBox* box = filterBox(dialog);
    box->setFocus();
    // Home gives a fixed starting point, whatever was selected before, so going down passes the
    // whole list.
    QTest::keyClick(box, Qt::Key_Home);
    // Stops at the last entry if no label matches, so a wrong label can't loop forever.
    while (box->currentText() != label && box->currentIndex() + 1 < box->count())
        QTest::keyClick(box, Qt::Key_Down);
}

// What a use of the dialog started with.
struct StartState
{
    QString folder;
    QString name;
    QString filter;

    // QCOMPARE needs this to compare two states as a whole.
    friend bool operator==(const StartState&, const StartState&) = default;
};

StartState startState(QFileDialog& dialog)
{
    // Must be read before the callback types or chooses something, as it reports the dialog's
    // present state.
    return {dialog.directory().absolutePath(), fileNameField(dialog)->text(),
            filterBox(dialog)->currentText()};
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print both states. Qt Test frees the result with delete[], hence qstrdup.
// The specialization has to stand before the first comparison that uses it.
template <> char* toString(const StartState& state)
{
    return qstrdup(qPrintable(QStringLiteral("folder %1, name \"%2\", filter %3")
                                  .arg(state.folder, state.name, state.filter)));
}
} // namespace QTest

class FileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filtersList_data();
    void filtersList();
    void columnsCanBeRead();
    void eachDialogRemembersItsLastChoice();
    void namesAreTakenAsTyped_data();
    void namesAreTakenAsTyped();
    void saveAsksBeforeReplacing();

private:
    // Shared by the tests, which Qt Test runs in the order of their declaration.
    // eachDialogRemembersItsLastChoice() adds two folders that would appear in the lists
    // filtersList() expects, so it has to come later.
    QTemporaryDir m_dir;
};

void FileDialogTest::initTestCase()
{
    SetUpApplication(*qApp);
    // Qt's file dialog keeps its own history in the user's settings; not the user's here.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // Mixed case, a name without extension and names with several dots, so that the filters are
    // tested on more than the simple "layout.ini".
    createFiles(QDir(m_dir.path()), {"layout.ini", "Skin.Ini", "OLD.INI", "NOTES.TXT", "todo.txt",
                                     "readme", "skin.ini.bak", "archive.tar.gz"});
    // A folder with a matching ending; it is expected under the text filter too, which shows that
    // folders are not filtered by name.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub.ini")));
}

void FileDialogTest::filtersList_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");

    // Case doesn't matter, so "OLD.INI" and "Skin.Ini" match. "skin.ini.bak" doesn't, because the
    // extension has to be at the end.
    QTest::newRow("INI-Dateien") << "INI-Dateien"
                                 << QStringList{"OLD.INI", "Skin.Ini", "layout.ini", "sub.ini"};
    QTest::newRow("Textdateien") << "Textdateien"
                                 << QStringList{"NOTES.TXT", "sub.ini", "todo.txt"};
    // "readme", "archive.tar.gz" and "skin.ini.bak" appear under this filter alone.
    QTest::newRow("alle Dateien") << "alle Dateien"
                                  << QStringList{"NOTES.TXT",      "OLD.INI",    "Skin.Ini",
                                                 "archive.tar.gz", "layout.ini", "readme",
                                                 "skin.ini.bak",   "sub.ini",    "todo.txt"};
}

void FileDialogTest::filtersList()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);

    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        LayoutFileDialog dialog(mode, nullptr);
        // Makes the dialog start in the test folder instead of the working folder.
        dialog.remember(QDir(m_dir.path()).filePath(QStringLiteral("layout.ini")));
        ModalAnswer<QFileDialog> answer([&](QFileDialog& shown) {
            QCOMPARE(shownFilters(shown),
                     QStringList({"INI-Dateien", "Textdateien", "alle Dateien"}));
            // Remembering a file sets the folder but leaves the first filter chosen.
            QCOMPARE(filterBox(shown)->currentText(), QStringLiteral("INI-Dateien"));
            // Qt fills the file list in the background, so the list is compared with a retrying
            // check after the filter changes.
            chooseFilter(shown, filter);
            QCOMPARE(filterBox(shown)->currentText(), filter);
            // Folders stay listed whatever the filter, as everywhere.
            QTRY_COMPARE(listedNames(shown), names);
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
        QCOMPARE(dialog.execute(), std::nullopt);
        // The checks inside the callback count only if it ran, so this must not be dropped.
        QVERIFY(answer.given());
    }
}

void FileDialogTest::columnsCanBeRead()
{
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        LayoutFileDialog dialog(mode, nullptr);
        dialog.remember(QDir(m_dir.path()).filePath(QStringLiteral("layout.ini")));
        ModalAnswer<QFileDialog> answer([&](QFileDialog& shown) {
            const auto* tree = shown.findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(tree && tree->isVisible());
            // QTreeView makes sizeHintForColumn() protected; through the base class it can be
            // called.
            const QAbstractItemView* view = tree;
            const QHeaderView* header = tree->header();
            // Waits for entries, since the widths would otherwise be checked against an empty
            // list.
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
            // Name, size, type and date: each as wide as its title and entries, all in view.
            for (int column = 0; column < header->count(); ++column) {
                // A column must hold its widest entry and its title, whichever is wider. The
                // number in the message tells which column failed.
                QTRY_VERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column) &&
                                 header->sectionSize(column) >= header->sectionSizeHint(column),
                             qPrintable(QString::number(column)));
            }
            // The columns together fit the visible width, so no sideways scrolling is needed.
            QTRY_VERIFY(header->length() <= view->viewport()->width());
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
        QCOMPARE(dialog.execute(), std::nullopt);
        QVERIFY(answer.given());
    }
}

void FileDialogTest::eachDialogRemembersItsLastChoice()
{
    const QDir first(m_dir.filePath(QStringLiteral("first")));
    const QDir second(m_dir.filePath(QStringLiteral("second")));
    // mkpath(".") creates the folder that the QDir itself stands for.
    QVERIFY(first.mkpath(QStringLiteral(".")) && second.mkpath(QStringLiteral(".")));
    // A dialog without a past choice starts in the working folder with no name and the first
    // filter.
    const StartState fresh{QDir::currentPath(), QString(), QStringLiteral("INI-Dateien")};
    LayoutFileDialog open(QFileDialog::AcceptOpen, nullptr);
    LayoutFileDialog save(QFileDialog::AcceptSave, nullptr);

    // Runs one use of the dialog: checks how it starts, then chooses the filter and takes the
    // file; a use without a file goes to the other folder, types a name and cancels.
    const auto use = [&](LayoutFileDialog& dialog, const StartState& expected,
                         const QString& filter, const std::optional<QString>& file) {
        StartState found;
        ModalAnswer<QFileDialog> answer([&](QFileDialog& shown) {
            // Kept for the comparison after the dialog has closed, and taken before the lines
            // below change the dialog.
            found = startState(shown);
            chooseFilter(shown, filter);
            if (file) {
                typeFileName(shown, *file);
                return;
            }
            // Typing the path of a folder enters it and leaves the dialog open, which the next
            // check confirms.
            typeFileName(shown, second.path());
            QCOMPARE(shown.directory(), second);
            typeOver(fileNameField(shown), QStringLiteral("abgebrochen.ini"));
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
        const std::optional<QString> chosen = dialog.execute();
        QVERIFY(answer.given());
        QCOMPARE(found, expected);
        // A cancelled use has no file, so this expects an empty optional then and the typed path
        // otherwise.
        QCOMPARE(chosen, file);
    };

    // A cancelled first use leaves the start as it was: folder, filter and typed name are dropped.
    use(open, fresh, QStringLiteral("Textdateien"), std::nullopt);
    // Still expects the fresh start, although the use before had changed folder, filter and name.
    // This one takes a file, so the next use starts from it.
    use(open, fresh, QStringLiteral("alle Dateien"), first.filePath(QStringLiteral("skin.cfg")));
    const StartState opened{first.path(), QStringLiteral("skin.cfg"),
                            QStringLiteral("alle Dateien")};
    use(open, opened, QStringLiteral("INI-Dateien"), std::nullopt);
    // The save dialog starts afresh, not with the name last opened.
    use(save, fresh, QStringLiteral("Textdateien"), second.filePath(QStringLiteral("neu.txt")));
    // The cancelled use had switched to "INI-Dateien" and the second folder; finding "alle
    // Dateien" and "skin.cfg" again shows that both were dropped.
    use(open, opened, QStringLiteral("alle Dateien"), first.filePath(QStringLiteral("b.ini")));
    // The open dialog has just taken "b.ini" in the first folder. The save dialog must still start
    // with its own last choice.
    use(save, {second.path(), QStringLiteral("neu.txt"), QStringLiteral("Textdateien")},
        QStringLiteral("INI-Dateien"), std::nullopt);
    // Choosing doesn't create a file, so "neu.txt" still doesn't exist and no question about
    // replacing it interrupts this use.
    use(save, {second.path(), QStringLiteral("neu.txt"), QStringLiteral("Textdateien")},
        QStringLiteral("INI-Dateien"), second.filePath(QStringLiteral("neu.txt")));
}

void FileDialogTest::namesAreTakenAsTyped_data()
{
    QTest::addColumn<QFileDialog::AcceptMode>("mode");
    QTest::addColumn<QString>("name");

    // The folder contains "layout.ini". If the dialog added the extension of the current filter,
    // the result would differ and the dialog would ask about replacing that file.
    QTest::newRow("save without extension") << QFileDialog::AcceptSave << "layout";
    QTest::newRow("save other extension") << QFileDialog::AcceptSave << "layout.cfg";
    // Missing files and folders are passed on as well; reporting them is left to the code that
    // reads or writes the file.
    QTest::newRow("open missing file") << QFileDialog::AcceptOpen << "fehlt.ini";
    QTest::newRow("open without extension") << QFileDialog::AcceptOpen << "readme";
    QTest::newRow("save into missing folder") << QFileDialog::AcceptSave << "fehlt/layout.ini";
}

void FileDialogTest::namesAreTakenAsTyped()
{
    QFETCH(QFileDialog::AcceptMode, mode);
    QFETCH(QString, name);

    const QString fullName = QDir(m_dir.path()).filePath(name);
    LayoutFileDialog dialog(mode, nullptr);
    // Rejects a box that shouldn't come, so the test fails at the check below instead of hanging.
    ModalAnswer<QMessageBox> noQuestion([](QMessageBox& box) { box.reject(); });
    ModalAnswer<QFileDialog> answer([&](QFileDialog& shown) { typeFileName(shown, fullName); });
    QCOMPARE(dialog.execute(), std::optional(fullName));
    QVERIFY(answer.given());
    QVERIFY(!noQuestion.given());
}

void FileDialogTest::saveAsksBeforeReplacing()
{
    const QString existing = QDir(m_dir.path()).filePath(QStringLiteral("layout.ini"));
    LayoutFileDialog dialog(QFileDialog::AcceptSave, nullptr);
    QStringList questions;
    ModalAnswer<QFileDialog> answer([&](QFileDialog& shown) {
        // Both answers are given within one run of the dialog: No must bring it back for a second
        // try, and Yes must close it.
        for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
            // Lives for one round, so the second question gets its own answer with the other
            // button.
            ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
                questions << box.text();
                QTest::mouseClick(box.button(button), Qt::LeftButton);
            });
            typeFileName(shown, existing);
            QVERIFY(question.given());
            // Declining goes back to the dialog.
            QCOMPARE(shown.isVisible(), button == QMessageBox::No);
        }
    });
    QCOMPARE(dialog.execute(), std::optional(existing));
    // One question for No and one for Yes; a third would mean that the dialog asked again after
    // the agreement.
    QCOMPARE(questions.size(), 2);
    QVERIFY2(questions.front().contains(QStringLiteral("layout.ini")), qPrintable(questions[0]));

    // Opening an existing file asks nothing.
    LayoutFileDialog open(QFileDialog::AcceptOpen, nullptr);
    ModalAnswer<QMessageBox> noQuestion([](QMessageBox& box) { box.reject(); });
    ModalAnswer<QFileDialog> openAnswer([&](QFileDialog& shown) { typeFileName(shown, existing); });
    QCOMPARE(open.execute(), std::optional(existing));
    QVERIFY(!noQuestion.given());
}

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
