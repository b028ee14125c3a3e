// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownWindow.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/dialogs/HelpMenu.h"
#include "gui/dialogs/LayoutFileDialog.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/form/BevelPanel.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/Notebook.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/PushButton.h"
#include "gui/overview/ComparisonCommands.h"
#include "gui/overview/LayoutOverview.h"
#include "gui/preview/ViewMenu.h"
#include "gui/project/ProjectCommands.h"
#include "layout/SkinElements.h"
#include "widgets/TBI_Button.h"
#include "widgets/TRxSpinEdit.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using tarvilo::PreviewControl;
// Lets the enum be stored in a QVariant: in the rows of the click test and as the argument that a
// signal spy records.
Q_DECLARE_METATYPE(PreviewControl)

namespace {

// The text a control shows, whatever kind of control it is.
QString shownText(const QWidget* widget)
{
    // The casts are tried in turn and the first that fits decides. TBI_Button needs its own
    // branch, as its text comes from caption(). Panels, pages and pictures fit none and give a
    // null string, which compares equal to the empty text in their rows.
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* button = qobject_cast<const TBI_Button*>(widget))
        return button->caption();
    if (const auto* field = qobject_cast<const QAbstractSpinBox*>(widget))
        return field->text();
    return {};
}

// Qt keeps child widgets in stacking order, so the names come from the lowest to the topmost. Only
// direct children count, and objects that are not widgets are left out.
QStringList childNames(const QWidget* parent)
{
    QStringList names;
    for (const QObject* child : parent->children()) {
        if (child->isWidgetType())
            names << child->objectName();
    }
    return names;
}

} // namespace

// Checks the main window as a user finds it: places, texts, fonts, menus, stacking, focus and
// keys. Tests that depend on visibility, activation or resizing use ShownWindow; the others build
// a bare TForm1, and formShow shows it itself to see what showing changes.
class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window();
    void formShow();
    void controls_data();
    void controls();
    void fonts_data();
    void fonts();
    void menu();
    void dialogs();
    void previewsAtDesignRectangles();
    void stackingOrder();
    void clickGoesToTopControl_data();
    void clickGoesToTopControl();
    void tabOrderAndFirstFocus();
    void enterClicksFocusedButton();
    void resizingKeepsControlsInPlace();
    void qtTextsAreGerman();
};

void WindowTest::initTestCase()
{
    SetUpApplication(*qApp);
}

void WindowTest::window()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    const TForm1& form = shown.form;

    QCOMPARE(form.windowTitle(), QStringLiteral("Tarvilo V0.1.1"));
    QCOMPARE(form.centralWidget(), form.Panel1);
    QCOMPARE(form.Panel1->size(), QSize(642, 337));
    // The panel has to begin directly below the menu bar, so the bar's height is the expected
    // offset and no fixed number is needed.
    QCOMPARE(form.Panel1->mapTo(&form, QPoint(0, 0)).y(), form.MainMenu1->height());
    QVERIFY(form.windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    QVERIFY(!form.windowIcon().isNull());
    // The desktop file name set for the application has to match a file in the source tree;
    // renaming only one of the two fails here.
    QVERIFY(
        QFile::exists(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../resources/desktop/%1.desktop")
                          .arg(QGuiApplication::desktopFileName())));

    // Measures with the window's frame, against the part of the screen that docks and panels leave
    // free.
    const QPoint offCentre =
        form.frameGeometry().center() - form.screen()->availableGeometry().center();
    // Halving odd sizes can shift a centre by a pixel in each direction, so a sum of 2 is
    // accepted.
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

void WindowTest::formShow()
{
    TForm1 form;
    // active_element outlives the window. Another value is put in first, so that the check below
    // proves that showing the form sets it again.
    active_element = QStringLiteral("zoomin");
    QCOMPARE(form.nb_karte->count(), 1);

    form.show();

    QCOMPARE(active_element, QStringLiteral("- - - - - - - -"));
    QCOMPARE(form.nb_karte->activePage(), QStringLiteral("karte"));
    // The label has twelve dashes, the variable above only eight; the two texts are not
    // interchangeable.
    QCOMPARE(form.lbl_element->text(), QStringLiteral("- - - - - - - - - - - -"));
    // A page name that matches nothing leaves the notebook as it was.
    form.nb_karte->setActivePage(u"Karte");
    QCOMPARE(form.nb_karte->activePage(), QStringLiteral("karte"));
}

void WindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect"); // an invalid size: the control's own size
    QTest::addColumn<QString>("text");

    // The texts are read as UTF-8 because some contain umlauts. Without the last argument a row
    // expects no text.
    const auto row = [](const char* name, const char* parent, QRect rect, const char* text = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << rect
                            << QString::fromUtf8(text);
    };
    // A default QSize is -1 × -1 and so invalid, which tells the test to expect the control's size
    // hint instead.
    const auto at = [](int x, int y) { return QRect(QPoint(x, y), QSize()); };
    // Places are relative to the parent named in the row. The notebook's 638 × 333 leave a margin
    // of 2 on each side of the 642 × 337 panel.
    row("nb_karte", "Panel1", {2, 2, 638, 333});
    row("karte", "nb_karte", {0, 0, 638, 333});
    row("BI_Button1", "karte", {262, 210, 123, 35}, "Setze Werte");
    row("Panel3", "karte", {10, 7, 244, 324});
    row("Button3", "karte", {262, 267, 123, 19}, "Alles zurücksetzen");
    row("Button2", "karte", {262, 248, 123, 19}, "Element zurücksetzen");
    row("GroupBox1", "karte", {260, 134, 125, 73}, " Position ");
    row("Label3", "GroupBox1", at(25, 24), "X");
    row("Label4", "GroupBox1", at(25, 48), "Y");
    row("posx", "GroupBox1", {49, 21, 70, 21}, "0");
    row("posy", "GroupBox1", {49, 45, 70, 21}, "0");
    // Covers rows 62 to 134 and so shares its last row with GroupBox1, which begins at 134. The
    // blanks around both titles belong to the text and are compared as well.
    row("GroupBox2", "karte", {260, 62, 125, 73}, " Position ");
    row("Label1", "GroupBox2", at(8, 24), "Breite");
    row("Label2", "GroupBox2", at(8, 48), "Höhe");
    row("breite", "GroupBox2", {48, 21, 70, 21}, "0");
    row("hoehe", "GroupBox2", {48, 45, 70, 21}, "0");
    row("GroupBox3", "karte", {260, 8, 125, 41}, "Aktives Element ");
    row("lbl_element", "GroupBox3", at(9, 17), "- - - - - - - - - - - -");
    row("Panel2", "karte", {391, 8, 244, 324});
    row("Image1", "Panel3", {0, 1, 240, 320});
    // Begins one pixel left of its panel, so the picture's first column is cut off; Image1 begins
    // at 0.
    row("Image2", "Panel2", {-1, 1, 240, 320});
}

void WindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(QString, text);

    ShownWindow shown;
    // Searches all levels by object name; the next check makes sure that the control also hangs
    // under the right parent.
    const auto* control = shown.form.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), rect.topLeft());
    QCOMPARE(control->size(), rect.size().isValid() ? rect.size() : control->sizeHint());
    QCOMPARE(shownText(control), text);
    // A control counts as visible only when its window is shown too, so a bare form would fail
    // here.
    QVERIFY(control->isVisible());
}

void WindowTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // Both families have to be installed where the test runs, because the test looks at the font
    // really used.
    const QString sans = QStringLiteral("Liberation Sans");
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    QTest::newRow("window font") << "Button3" << sans << 11 << false;
    QTest::newRow("value field") << "posy" << sans << 11 << false;
    QTest::newRow("group box") << "GroupBox2" << sans << 11 << false;
    QTest::newRow("active element") << "lbl_element" << sans << 15 << true;
    QTest::newRow("field label") << "Label2" << sans << 12 << true;
    QTest::newRow("Setze Werte") << "BI_Button1" << sans << 11 << true;
    QTest::newRow("street caption") << "btn_from1" << sans << 12 << true;
    QTest::newRow("AUTO") << "btn_auto" << sans << 11 << true;
    QTest::newRow("info caption") << "btn_info" << mono << 13 << true;
}

void WindowTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    TForm1 form;
    const auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control);
    // QFontInfo describes the font that was found for the request, while QFont would only repeat
    // the request. A substituted family therefore fails here.
    const QFontInfo font(control->font());
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
}

void WindowTest::menu()
{
    TForm1 form;
    // "&Datei" first and "&Info" last of the specified ones; the editing and view menus stand
    // between them, the help after them.
    QCOMPARE(form.MainMenu1->actions(),
             (QList<QAction*>{form.Datei1->menuAction(), form.editMenu->menuAction(),
                              form.editing().menu().menuAction(), form.viewMenu().menuAction(),
                              form.Info1, form.helpMenu().menuAction()}));
    QCOMPARE(form.Datei1->title(), QStringLiteral("&Datei"));
    QCOMPARE(form.Info1->text(), QStringLiteral("&Info"));
    QVERIFY(form.Info1->menu() == nullptr);
    // Saving again into the last file, comparing with another and the projects are ours, beside
    // the two commands and before the separator.
    const ComparisonCommands& comparison = form.overview().comparisonCommands();
    const ProjectCommands& projects = form.projects();
    QList<QAction*> entries = form.Datei1->actions();
    // value() gives a null pointer when the list is too short, where operator[] would not be
    // allowed.
    QVERIFY(entries.value(5) && entries.value(5)->isSeparator());
    // This separator has no member to compare with, so it is checked by its place and taken out.
    // After that the list can be compared as a whole, and N2 moves from 9 to 8.
    entries.removeAt(5);
    QCOMPARE(entries, (QList<QAction*>{form.Laden1, form.Speichern1, &form.saveAgainAction(),
                                       comparison.compareAction(), comparison.endAction(),
                                       projects.openAction(), projects.saveAction(),
                                       projects.saveAsAction(), form.N2, form.Beenden1}));
    QCOMPARE(form.Laden1->text(), QStringLiteral("Ö&ffnen"));
    QCOMPARE(form.Speichern1->text(), QStringLiteral("&Speichern"));
    QVERIFY(form.N2->isSeparator());
    QCOMPARE(form.Beenden1->text(), QStringLiteral("&Beenden"));
    // A shortcut added to one of these four would fail here, whatever key it uses.
    for (const QAction* item : {form.Laden1, form.Speichern1, form.Beenden1, form.Info1})
        QVERIFY(item->shortcuts().isEmpty());
    // Besides the members, the object names have to be right, since findChild goes by them.
    for (const char* name :
         {"MainMenu1", "Datei1", "Laden1", "Speichern1", "N2", "Beenden1", "Info1"})
        QVERIFY2(form.findChild<QObject*>(QLatin1StringView(name)), name);
}

void WindowTest::dialogs()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    // Made on their first use, and then the window's own.
    QVERIFY(!form.findChild<QFileDialog*>());
    const QFileDialog* open = form.openDialog();
    const QFileDialog* save = form.saveDialog();
    // The same object is reached by name and by accessor, which shows that the dialog belongs to
    // the form and was not made twice.
    QCOMPARE(form.findChild<QFileDialog*>(QStringLiteral("OpenDialog1")), open);
    QCOMPARE(form.findChild<QFileDialog*>(QStringLiteral("SaveDialog1")), save);
    QCOMPARE(form.openDialog(), open);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    // Asking for a dialog only makes it; nothing has opened it yet.
    QVERIFY(!open->isVisible() && !save->isVisible());
}

void WindowTest::previewsAtDesignRectangles()
{
    TForm1 form;
    for (const PreviewControl control : tarvilo::AllPreviewControls()) {
        const QString name = QString::fromLatin1(tarvilo::ControlName(control));
        const auto* widget = form.findChild<BiControl*>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(form.previews().widget(control), widget);
        // The design rectangle is compared twice, with what the previews report and with the
        // widget's real geometry, so the two cannot drift apart unnoticed.
        const tarvilo::TElementRect design = tarvilo::DesignRect(control);
        QCOMPARE(form.previews().rect(control), design);
        // QRect takes left and top before width and height, the other way round from the order in
        // which the layout rectangle is written.
        QCOMPARE(widget->geometry(), QRect(design.Left, design.Top, design.Width, design.Height));
        // Clicking a preview must not take the focus from a value field; tabOrderAndFirstFocus
        // tries this with a real click.
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }
}

void WindowTest::stackingOrder()
{
    TForm1 form;
    // The lists run from bottom to top. Where controls overlap, the later name gets the click:
    // btn_from1 lies over btn_to1 here, and btn_from over btn_to on the other panel.
    QCOMPARE(childNames(form.Panel3),
             QStringList({"Image1", "BI_ImageButton17", "btn_infobar", "btn_distance1",
                          "btn_schematic2", "btn_schematic", "btn_menu1", "btn_info1", "btn_to1",
                          "btn_from1", "btn_routeinfo", "btn_nextinfo"}));
    QCOMPARE(childNames(form.Panel2),
             QStringList({"Image2", "btn_zoomwin", "btn_largedummy", "BI_ImageButton19", "btn_info",
                          "btn_menu", "btn_to", "btn_from", "btn_distance", "btn_route", "btn_pan",
                          "btn_north", "btn_birdview", "btn_center", "btn_zoomin", "btn_zoomout",
                          "btn_auto"}));
}

using Moves = QList<std::pair<PreviewControl, tarvilo::TElementRect>>;

void WindowTest::clickGoesToTopControl_data()
{
    QTest::addColumn<Moves>("moves"); // applied in this order before the click
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("clicked"); // empty: nothing

    using enum PreviewControl;
    // Row 34 goes to zoomin and row 33 to center, so the edge between them is tested to the pixel.
    QTest::newRow("bottom row of center") << Moves{} << "Panel2" << QPoint(200, 34) << "btn_zoomin";
    QTest::newRow("center above it") << Moves{} << "Panel2" << QPoint(200, 33) << "btn_center";
    // Rows 266 and 267 belong to both and go to from, the upper one; row 265 is to's alone.
    QTest::newRow("to's last row") << Moves{} << "Panel2" << QPoint(100, 267) << "btn_from";
    QTest::newRow("to's last but one row") << Moves{} << "Panel2" << QPoint(100, 266) << "btn_from";
    QTest::newRow("to above the overlap") << Moves{} << "Panel2" << QPoint(100, 265) << "btn_to";
    QTest::newRow("to1's last row") << Moves{} << "Panel3" << QPoint(100, 267) << "btn_from1";
    QTest::newRow("to1 above the overlap") << Moves{} << "Panel3" << QPoint(100, 265) << "btn_to1";
    // This control stands for no element and still has to report its click.
    QTest::newRow("tabs, no element")
        << Moves{} << "Panel3" << QPoint(200, 310) << "BI_ImageButton17";
    QTest::newRow("map background") << Moves{} << "Panel2" << QPoint(100, 150) << "";
    QTest::newRow("schematic background") << Moves{} << "Panel3" << QPoint(100, 60) << "";
    // Image1 begins at row 1, so row 0 shows the bare panel.
    QTest::newRow("line above the picture") << Moves{} << "Panel3" << QPoint(100, 0) << "";
    // From covers 50 to 149 across and 100 to 129 down, to covers 60 to 159 and 110 to 139. The
    // point lies in both, and this row and the next differ only in the order of the moves: placing
    // a control must not raise it.
    QTest::newRow("lower one moved last")
        << Moves{{btn_from, {100, 30, 50, 100}}, {btn_to, {100, 30, 60, 110}}} << "Panel2"
        << QPoint(100, 120) << "btn_from";
    QTest::newRow("upper one moved last")
        << Moves{{btn_to, {100, 30, 60, 110}}, {btn_from, {100, 30, 50, 100}}} << "Panel2"
        << QPoint(100, 120) << "btn_from";
    // Column 155 is past from's last column, 149, but within to's, 159.
    QTest::newRow("only the lower one there")
        << Moves{{btn_to, {100, 30, 60, 110}}, {btn_from, {100, 30, 50, 100}}} << "Panel2"
        << QPoint(155, 120) << "btn_to";
    // Zoomwin now covers columns 200 to 223 and rows 20 to 127, yet it is stacked below zoomin and
    // must stay there.
    QTest::newRow("zoomwin moved onto zoomin")
        << Moves{{btn_zoomwin, {24, 108, 200, 20}}} << "Panel2" << QPoint(210, 50) << "btn_zoomin";
    // The point would lie within auto if it had kept some width; with none it catches nothing.
    QTest::newRow("zero width") << Moves{{btn_auto, {0, 35, 192, 213}}} << "Panel2"
                                << QPoint(200, 220) << "";
}

void WindowTest::clickGoesToTopControl()
{
    QFETCH(Moves, moves);
    QFETCH(QString, screen);
    QFETCH(QPoint, point);
    QFETCH(QString, clicked);

    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    for (const auto& [control, rect] : moves)
        form.previews().setRect(control, rect);
    const auto* panel = form.findChild<QWidget*>(screen);
    QSignalSpy previewClicks(&form.previews(), &PreviewControls::clicked);
    // A spy can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> widgetClicks;
    for (BiControl* control : panel->findChildren<BiControl*>())
        widgetClicks.emplace_back(control->objectName(),
                                  std::make_unique<QSignalSpy>(control, &BiControl::clicked));

    // Sends the click to the window and not to a widget, so that Qt itself finds the topmost
    // control at the point. A click sent straight to a widget would pass whatever the stacking.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&form, point));

    QStringList received;
    for (const auto& [name, spy] : widgetClicks) {
        if (!spy->isEmpty())
            received << name;
    }
    // Comparing the whole list also catches a click that reaches two controls.
    QCOMPARE(received, clicked.isEmpty() ? QStringList() : QStringList{clicked});
    QCOMPARE(previewClicks.size(), received.size());
    if (!received.isEmpty()) {
        // The first argument of the first signal recorded: the control that PreviewControls
        // reports has to be the one that was hit.
        const auto control = previewClicks.front().front().value<PreviewControl>();
        QCOMPARE(QString::fromLatin1(tarvilo::ControlName(control)), clicked);
    }
}

void WindowTest::tabOrderAndFirstFocus()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    // The focus comes with the window's activation, which may need some turns of the event loop.
    QTRY_VERIFY(form.Button3->hasFocus());

    // Starts after Button3 and ends at it, so the six controls form a closed ring with nothing
    // else in between.
    const QList<QWidget*> forward{form.Button2, form.posx,  form.posy,
                                  form.breite,  form.hoehe, form.Button3};
    for (QWidget* next : forward) {
        // Each key goes to the widget that has the focus at that moment, as a real key press
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(next->hasFocus(), qPrintable(next->objectName()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(form.hoehe->hasFocus());

    // Neither "Setze Werte" nor a preview control takes the focus from the field.
    QTest::mouseClick(form.BI_Button1, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(form.previews().widget(PreviewControl::btn_pan), Qt::LeftButton, {},
                      QPoint(10, 10));
    QVERIFY(form.hoehe->hasFocus());
}

void WindowTest::enterClicksFocusedButton()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    TForm1& form = shown.form;
    QTRY_VERIFY(form.Button3->hasFocus());
    QSignalSpy resetAll(form.Button3, &QPushButton::clicked);
    QSignalSpy resetElement(form.Button2, &QPushButton::clicked);

    // Both Enter keys have to work; the one on the number pad arrives as a key of its own, with a
    // modifier. Two presses make two clicks.
    QTest::keyClick(form.Button3, Qt::Key_Return);
    QTest::keyClick(form.Button3, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(resetAll.size(), 2);
    QVERIFY(form.Button3->hasFocus());

    QTest::keyClick(form.Button3, Qt::Key_Tab);
    QTest::keyClick(form.Button2, Qt::Key_Return);
    QCOMPARE(resetElement.size(), 1);
    // The count of 2 has to stand: Enter on Button2 must not set off Button3 as well.
    QCOMPARE(resetAll.size(), 2);
}

void WindowTest::resizingKeepsControlsInPlace()
{
    ShownWindow shown;
    TForm1& form = shown.form;
    auto* page = form.findChild<QWidget*>(QStringLiteral("karte"));
    QVERIFY(page);
    // The list is taken once and includes nested controls, so both measurements go through the
    // same widgets in the same order.
    const QList<QWidget*> contents = page->findChildren<QWidget*>();
    const auto placesOnPage = [&] {
        QList<QRect> places;
        // Positions are taken relative to the page, so a group box that moves shows up in its
        // contents too.
        for (const QWidget* widget : contents)
            places << QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
        return places;
    };
    const QList<QRect> before = placesOnPage();
    const int menuHeight = form.MainMenu1->height();

    // One size above the designed 642 × 337 and one below it. In the small window the controls may
    // be cut off but must neither move nor shrink.
    for (const QSize size : {QSize(1000, 700), QSize(300, 200)}) {
        form.resize(size);
        // The new size may reach the panel only after some events. The checks that follow rely on
        // this wait.
        QTRY_COMPARE(form.Panel1->size(), QSize(size.width(), size.height() - menuHeight));
        QCOMPARE(form.nb_karte->geometry(), form.Panel1->rect().adjusted(2, 2, -2, -2));
        QCOMPARE(page->geometry(), form.nb_karte->rect());
        QCOMPARE(placesOnPage(), before);
    }
}

void WindowTest::qtTextsAreGerman()
{
    ShownWindow shown;
    QLineEdit field;
    QStringList menuTexts;
    // The caller owns this menu. Declared after the field, it is destroyed first, so the field
    // cannot delete it a second time as its child.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    for (const QAction* action : menu->actions())
        menuTexts << action->text();
    // Looks for the word within the joined texts, because an entry may also carry its shortcut. On
    // failure all texts are printed.
    QVERIFY2(menuTexts.join(u'|').contains(QStringLiteral("&Rückgängig")),
             qPrintable(menuTexts.join(u'|')));

    // This label is part of Qt's own file dialog, so the check needs that one and not the
    // desktop's.
    const auto* lookIn = shown.form.openDialog()->findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("Suchen in:"));

    // Never shown; the button texts are set as soon as the buttons are made. The ampersands are
    // part of the translation.
    QMessageBox box(QMessageBox::Question, {}, {}, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
}

// Creates a QApplication, since widgets are used, and runs the slots in the order of their
// declaration.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
