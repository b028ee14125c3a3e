// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/form/BevelPanel.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/EditorStatusBar.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ViewMenu.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using enum tarvilo::PreviewControl;

class StatusBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void offAtStart();
    void pointer_data();
    void pointer();
    void activeElementAndFindings();
    void loadNotice_data();
    void loadNotice();
};

void StatusBarTest::offAtStart()
{
    ShownWindow window;
    QVERIFY(window.active);
    const QSize designed = window.form.size();
    const QSize page = window.form.Panel1->size();
    QVERIFY(!window.form.editorStatusBar().isVisible());
    QVERIFY(!window.form.viewMenu().showStatusBar->isChecked());

    window.form.viewMenu().showStatusBar->trigger();
    QVERIFY(window.form.editorStatusBar().isVisible());
    QTRY_COMPARE(window.form.size(),
                 designed + QSize(0, window.form.editorStatusBar().sizeHint().height()));
    QTRY_COMPARE(window.form.Panel1->size(), page);

    window.form.viewMenu().showStatusBar->trigger();
    QTRY_COMPARE(window.form.size(), designed);
}

void StatusBarTest::pointer_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("map at 100 %") << 1 << "Panel2" << QPoint(100, 150);
    QTest::newRow("schematic at 100 %") << 1 << "Panel3" << QPoint(0, 319);
    QTest::newRow("map at 300 %, on a control") << 3 << "Panel2" << QPoint(200, 40);
    QTest::newRow("schematic at 300 %") << 3 << "Panel3" << QPoint(239, 5);
}

void StatusBarTest::pointer()
{
    QFETCH(int, zoom);
    QFETCH(QString, screen);
    QFETCH(QPoint, pixel);
    TForm1 form;
    form.zoom().setFactor(zoom);
    form.viewMenu().showStatusBar->trigger();
    QWidget* panel = form.findChild<QWidget*>(screen);
    // The middle of the screen pixel, in the widget that the pointer is over.
    const QPoint inPanel = pixel * zoom + QPoint(zoom / 2, zoom / 2);
    QWidget* under = panel->childAt(inPanel);
    QWidget* target = under && form.previews().controlOf(under) ? under : panel;
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(panel, inPanel),
                     panel->mapToGlobal(inPanel), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);

    QCOMPARE(form.editorStatusBar().pointerText(),
             QStringLiteral("x %1, y %2").arg(pixel.x()).arg(pixel.y()));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    QCOMPARE(form.editorStatusBar().pointerText(), QString());
}

void StatusBarTest::activeElementAndFindings()
{
    TForm1 form;
    EditorStatusBar& bar = form.editorStatusBar();
    QCOMPARE(bar.activeText(), QString());
    form.btn_routeClick(btn_zoomin);
    QCOMPARE(bar.activeText(), "zoomin: 48 × 35 an 192, 34");
    QCOMPARE(bar.findingText(), QString());

    form.previews().setRect(btn_zoomin, {0, 35, 192, 34});
    QCOMPARE(bar.activeText(), "zoomin: 0 × 35 an 192, 34");
    QVERIFY2(bar.findingText().startsWith("zoomin: "), qPrintable(bar.findingText()));

    form.selection().toggle(*tarvilo::FindBySection("pan"));
    QCOMPARE(bar.activeText(), "pan: 48 × 35 an 48, 0 (2 Elemente ausgewählt)");
}

void StatusBarTest::loadNotice_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("notice");

    QTest::newRow("three sections")
        << QByteArray("[zoomin]\nx=1\n[pan]\ncx=3\n[Route]\ny=2\n[other]\nx=1\n")
        << "3 von 19 Abschnitten gelesen; die übrigen Elemente stehen auf 0";
    QTest::newRow("a section without layout keys counts not")
        << QByteArray("[zoomin]\ncolor=red\n")
        << "0 von 19 Abschnitten gelesen; die übrigen Elemente stehen auf 0";
    QByteArray whole;
    for (const tarvilo::TSkinElement* element : tarvilo::FileOrder())
        whole += "[" + QByteArray(element->Section.data(), qsizetype(element->Section.size())) +
                 "]\nx=1\n";
    QTest::newRow("all") << whole << QString();
}

void StatusBarTest::loadNotice()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("skin.ini"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
    file.close();
    TForm1 form;

    form.openLayoutFile(fileName);
    QCOMPARE(form.editorStatusBar().currentMessage(), notice);

    // It stays until the next command.
    form.btn_routeClick(btn_zoomin);
    QCOMPARE(form.editorStatusBar().currentMessage(), QString());
}

QTEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
