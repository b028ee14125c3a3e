// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/form/PreviewControls.h"
#include "gui/preview/ViewMenu.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"

#include <QAction>
#include <QTest>

using tarvilo::PreviewControl;
using tarvilo::TElementRect;
using enum tarvilo::PreviewControl;

// Registers both types with the meta-type system; the test table keeps its cells as meta-typed
// values, so addColumn and QFETCH need this.
Q_DECLARE_METATYPE(PreviewControl)
Q_DECLARE_METATYPE(TElementRect)

class ToolTipTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void elements_data();
    void elements();
    void screens();
};

// In the expected text, the first line names the element, the second its screens and the third its
// size and position. Findings come after these, and elements() relies on that order when it cuts
// them off.
void ToolTipTest::elements_data()
{
    QTest::addColumn<PreviewControl>("control");
    QTest::addColumn<TElementRect>("rect");
    QTest::addColumn<QString>("expected");

    QTest::newRow("map screen, no finding")
        << btn_zoomin << TElementRect{48, 35, 192, 34}
        << "zoomin — Hineinzoomen\nKartenansicht\n48 × 35 an 192, 34";
    QTest::newRow("schematic screen, no finding")
        << btn_schematic2 << TElementRect{57, 41, 0, 156}
        << "schematic2 — Richtungspfeil\nSchemaansicht\n57 × 41 an 0, 156";
    QTest::newRow("a pair, from its schematic control")
        << btn_menu1 << TElementRect{57, 20, 10, 301}
        << "menu — Menü öffnen\nKartenansicht und Schemaansicht\n57 × 20 an 10, 301\n"
           "[menu] und [info] überdecken sich in beiden Ansichten, ihre Vorgaben nicht.";
    // A width of 0 raises the finding; the rectangle reads as width, height, left, top, so -4 is
    // the left edge.
    QTest::newRow("a finding") << btn_route << TElementRect{0, 35, -4, 0}
                               << "route — Route planen\nKartenansicht\n0 × 35 an -4, 0\n"
                                  "[route] hat 0 × 35 Pixel und ist nicht zu sehen.";
}

// Every control of the element and its entry in the menu "&Element" show the same tooltip, which
// follows the element's rectangle and findings; without the warnings it names no finding.
void ToolTipTest::elements()
{
    QFETCH(PreviewControl, control);
    QFETCH(TElementRect, rect);
    QFETCH(QString, expected);

    TForm1 form;
    const tarvilo::TSkinElement& element = *tarvilo::FindByControl(control);
    tarvilo::ApplyRect(form.previews(), element, rect);
    const std::size_t index = tarvilo::ElementIndex(element);
    const QAction* entry = form.editing().menu().elementAction(index);
    QVERIFY(form.editing().menu().toolTipsVisible());
    QCOMPARE(entry->toolTip(), expected);
    for (const PreviewControl each : tarvilo::ElementControls(element))
        QCOMPARE(form.previews().widget(each)->toolTip(), expected);

    // The warnings are on in a new form, as the comparisons above show, so one trigger switches
    // them off.
    form.viewMenu().showWarnings->trigger();
    const QString withoutFindings = expected.section(u'\n', 0, 2);
    QCOMPARE(form.previews().widget(control)->toolTip(), withoutFindings);
    QCOMPARE(entry->toolTip(), withoutFindings);
}

// The screens' backgrounds say which screen they are; the picture leaves the pointer to its
// screen, so that the screen's tooltip shows over it.
void ToolTipTest::screens()
{
    TForm1 form;
    QCOMPARE(form.Panel3->toolTip(), QStringLiteral("Schemaansicht"));
    QCOMPARE(form.Panel2->toolTip(), QStringLiteral("Kartenansicht"));
    // childAt passes over children that are transparent to the mouse, so null means the point
    // belongs to the screen itself. The point has to stay clear of the preview's controls.
    for (QWidget* screen : {form.Panel3, form.Panel2})
        QCOMPARE(screen->childAt(120, 150), nullptr);
}

QTEST_MAIN(ToolTipTest)
#include "ToolTipTest.moc"
