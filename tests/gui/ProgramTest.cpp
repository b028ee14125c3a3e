// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayGuard.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Finished
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program as a user without any display would.
Finished runWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1StringView(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARVILO_BINARY), arguments);
    if (!program.waitForFinished(60'000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void windowWithoutDisplay_data();
    void windowWithoutDisplay();
    void modesWithoutDisplay_data();
    void modesWithoutDisplay();

private:
    QTemporaryDir m_dir;
};

void ProgramTest::windowWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList{};
    // A file to open asks for the window too, not for a mode without one.
    QTest::newRow("layout file") << QStringList{m_dir.filePath("layout.ini")};
}

void ProgramTest::windowWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    const Finished run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray(DisplayGuard::message()) + '\n');
    QVERIFY(run.out.isEmpty());
}

void ProgramTest::modesWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // a part of standard output, or nothing at all
    QTest::addColumn<int>("errLines");

    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("tarvilo 0.1.1\n") << 0;
    QTest::newRow("render") << QStringList{"--render", m_dir.filePath("shot.png"), "--scale", "2"}
                            << 0 << QByteArray() << 0;
    QTest::newRow("bad scale") << QStringList{"--render", m_dir.filePath("bad.png"), "--scale", "0"}
                               << 2 << QByteArray() << 1;
    QTest::newRow("help with Qt's options")
        << QStringList{"--help-all"} << 0 << QByteArray("-platform") << 0;
    QTest::newRow("Qt option only") << QStringList{"-style", "fusion"} << 2 << QByteArray() << 1;
    QTest::newRow("render with file") << QStringList{"--render", m_dir.filePath("file.png"),
                                                     "--scale", "2", m_dir.filePath("fehlt.ini")}
                                      << 0 << QByteArray() << 0;
    QTest::newRow("two files") << QStringList{"a.ini", "b.ini"} << 2 << QByteArray() << 1;
}

void ProgramTest::modesWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(int, errLines);

    const Finished run = runWithoutDisplay(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.contains(out), run.out.constData());
    QCOMPARE(run.err.count('\n'), errLines);
    QVERIFY(run.err.isEmpty() || run.err.startsWith("tarvilo: "));
    if (arguments.contains(QStringLiteral("--render")) && status == 0)
        QCOMPARE(QImage(arguments.at(1)).size(), QSize(976, 648));
}

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
