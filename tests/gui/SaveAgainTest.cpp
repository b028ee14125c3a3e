// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/form/PreviewControls.h"
#include "layout/LayoutFile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using enum tarvilo::PreviewControl;

namespace {

// A layout file with other content, which every save keeps.
const QByteArray Layout = "; skin\r\n[zoomin]\r\nx=48\r\ny=35\r\ncx=192\r\ncy=34\r\ncolor=red\r\n";

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class SaveAgainTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void namesTheLastFile();
    void writesAsSaveDoes();
    void failedSaveLeavesTheEntry();
};

void SaveAgainTest::namesTheLastFile()
{
    QTemporaryDir dir;
    TForm1 form;
    SaveAgainAction& again = form.saveAgainAction();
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
    QVERIFY(write(file, Layout) && write(reference, Layout));
    TForm1 form;
    form.openLayoutFile(file);
    form.previews().setRect(btn_zoomin, {40, 30, 20, 10});
    form.previews().setRect(btn_routeinfo, {1, 2, 3, 4});

    form.saveAgainAction().trigger();
    tarvilo::WriteLayoutFile(QFile::encodeName(reference).toStdString(), form.previews());

    QCOMPARE(contents(file), contents(reference));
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
    QVERIFY(form.saveAgainAction().isEnabled());
    QCOMPARE(form.saveAgainAction().file(), file);
    QCOMPARE(form.saveAgainAction().text(), "&In „skin.ini“ speichern");
}

QTEST_MAIN(SaveAgainTest)
#include "SaveAgainTest.moc"
