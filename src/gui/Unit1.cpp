// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Unit1.h"

#include "gui/dialogs/FocusAfterDialogs.h"
#include "gui/dialogs/HelpMenu.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/document/FileCommands.h"
#include "gui/editing/ArrangeMenu.h"
#include "gui/editing/DirectEditing.h"
#include "gui/editing/ElementMenu.h"
#include "gui/editing/FieldUndoKeys.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/PreviewContextMenu.h"
#include "gui/editing/SelectionCommands.h"
#include "gui/editing/ValueEntry.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/form/AccessibleNames.h"
#include "gui/form/BevelPanel.h"
#include "gui/form/BuiltInPictures.h"
#include "gui/form/CaptionLabel.h"
#include "gui/form/Notebook.h"
#include "gui/form/PreviewControls.h"
#include "gui/form/ProgramTitle.h"
#include "gui/form/PushButton.h"
#include "gui/form/SkinFonts.h"
#include "gui/overview/ComparisonCommands.h"
#include "gui/overview/DeviceMenu.h"
#include "gui/overview/ElementTable.h"
#include "gui/overview/LayoutOverview.h"
#include "gui/pictures/PictureCommands.h"
#include "gui/pictures/PictureDrops.h"
#include "gui/pictures/PictureTexts.h"
#include "gui/pictures/PicturesOnPreviews.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/pictures/SkinPicturesMenu.h"
#include "gui/preview/DragAutoScroll.h"
#include "gui/preview/EditorStatusBar.h"
#include "gui/preview/ElementToolTips.h"
#include "gui/preview/LayoutOverlay.h"
#include "gui/preview/LayoutWarnings.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/preview/SelectionHandle.h"
#include "gui/preview/SelectionOverlay.h"
#include "gui/preview/ViewMenu.h"
#include "gui/project/ProjectCommands.h"
#include "gui/project/ProjectDrops.h"
#include "gui/selection/ElementSelection.h"
#include "layout/LayoutFile.h"
#include "layout/Screens.h"
#include "layout/SkinElements.h"
#include "widgets/BiControl.h"
#include "widgets/PixelPicture.h"
#include "widgets/StatusField.h"
#include "widgets/TBI_Button.h"
#include "widgets/TRxSpinEdit.h"
#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <utility>

// main() points this at the form on its stack once the form is constructed, and back to null when
// the event loop has ended. It is therefore null inside the form's own constructor and in the
// modes without a window.
TForm1* Form1 = nullptr;
// Shared by name across the program: the constructor hands it to ValueEntry together with the
// label, and FormShow() resets it without touching the label.
QString active_element;

namespace {

// The size of the client area below the menu bar.
constexpr QSize ClientSize{642, 337};

// Returns the control in its own type, so that creating, naming and storing it in a typed member
// fit into one expression.
template <typename Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1StringView(name));
    return control;
}

// A new control of that name at rect in its parent; arguments go to its constructor.
template <typename Control, typename... Arguments>
Control* placed(const char* name, const QRect& rect, Arguments&&... arguments)
{
    auto* control = named(new Control(std::forward<Arguments>(arguments)...), name);
    // The rectangle counts from the parent's corner, not the page's: posx at (49, 21) in
    // GroupBox1, which stands at (260, 134), appears at (309, 155) of the page.
    control->setGeometry(rect);
    return control;
}

QWidget* screenPanel(QWidget* page, const char* name, const QRect& rect,
                     const QString& accessibleName)
{
    auto* panel = placed<QWidget>(name, rect, page);
    panel->setAccessibleName(accessibleName);
    panel->setToolTip(accessibleName);
    QPalette colours = panel->palette();
    // A plain child widget paints no background of its own. With the button colour as its window
    // colour and automatic filling switched on below, the panel does, and RenderPreviews() reads
    // the same palette entry for its picture.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
    return panel;
}

PixelPicture* background(QWidget* screen, const char* name, QStringView picture, QPoint position)
{
    auto* image = placed<PixelPicture>(
        name, QRect(position, QSize(tarvilo::ScreenWidth, tarvilo::ScreenHeight)), screen);
    // Put together from the screen's own name, so screenPanel() must have set that before;
    // otherwise the text would break off after "der ".
    image->setAccessibleName(QStringLiteral("Hintergrund der ") + screen->accessibleName());
    image->setPicture(Picture(picture));
    // A press on the picture is one on the screen, where it may start a selecting frame.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

CaptionLabel* label(QWidget* box, const char* name, const QString& caption, QPoint position,
                    int pixelSize)
{
    // Uses named() rather than placed(), since a label is given a position here but no size.
    auto* label = named(new CaptionLabel(caption, box), name);
    label->setFont(PixelFont(WindowFontFamily, pixelSize, QFont::Bold));
    label->move(position);
    return label;
}

TRxSpinEdit* valueField(QWidget* box, const char* name, QPoint position)
{
    // One size for all four fields. Their rows start at 21 and 45, so a height of 21 leaves a gap
    // of 3 pixels between them.
    return placed<TRxSpinEdit>(name, QRect(position, QSize(70, 21)), box);
}

} // namespace

// The steps hand one another objects through member pointers, so their order matters. The controls
// come first, then the selection, the history and the value entry that work on them, then the
// menu, whose undo and redo actions come from m_history, and then the connections between all of
// these. createView() needs the menu bar and m_editing, createFileCommands() needs m_saveAgain
// from buildMenu() and m_statusBar from createView(), and createProjects() needs the pictures and
// the overview. A step moved ahead of one it relies on would use a pointer that is not set yet.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(ProgramTitle());
    setWindowIcon(ProgramIcon());
    setFont(PixelFont(WindowFontFamily, 11));

    Panel1 = named(new BevelPanel(this), "Panel1");
    setCentralWidget(Panel1);
    nb_karte = named(new Notebook, "nb_karte");
    Panel1->setContent(nb_karte);
    QWidget* page = nb_karte->addPage(QStringLiteral("karte"));

    createEditingColumn(page);
    createScreens(page);
    m_selection = new ElementSelection(this);
    m_history = new LayoutHistory(*m_previews, this);
    m_valueEntry = new ValueEntry(*m_previews, *m_selection, *m_history,
                                  {breite, hoehe, posx, posy}, *lbl_element, active_element, this);
    buildMenu();
    connectCommands();
    createEditing();
    new FocusAfterDialogs(this);

    // ClientSize leaves out the menu bar, so its height is added, which needs the finished menu: a
    // bar 22 pixels high makes the window 642 × 359. It has to happen before createView(), where
    // the zoom takes over this size.
    resize(ClientSize.width(), ClientSize.height() + MainMenu1->sizeHint().height());
    createView();
    createFileCommands();
    createProjects();
}

void TForm1::createFileCommands()
{
    m_files = new FileCommands(*m_previews, *m_history, *m_saveAgain, *m_statusBar, this);
    // Opening and saving go through slots of the form, while saving again goes straight to
    // m_files.
    connect(Laden1, &QAction::triggered, this, &TForm1::Read_INI);
    connect(Speichern1, &QAction::triggered, this, &TForm1::Speichern1Click);
    connect(m_saveAgain, &QAction::triggered, m_files, &FileCommands::saveAgain);
}

void TForm1::createEditing()
{
    m_editing = new DirectEditing(*m_previews, *m_selection, Panel3, Panel2, this);
    // Info1 marks the place for further menus. Each insertion lands directly before it, so this
    // menu follows "&Bearbeiten", the view menu that createView() inserts later follows this one,
    // and the help menu, which is appended, stands right of "&Info".
    MainMenu1->insertMenu(Info1, &m_editing->menu());
    // Direct editing does not write to the value fields itself. It asks the value entry to select
    // an element or show a rectangle, and reports finished edits to the history.
    connect(m_editing, &DirectEditing::selectRequested, m_valueEntry, &ValueEntry::select);
    connect(m_editing, &DirectEditing::rectShown, m_valueEntry, &ValueEntry::fill);
    connect(m_editing, &DirectEditing::elementEdited, m_history, &LayoutHistory::recordEdit);
    connect(m_editing, &DirectEditing::elementsEdited, m_history, &LayoutHistory::recordEdits);
    // This connection and the next run in opposite directions: the gesture sets the history's
    // hold, and a step requested of the held history ends the gesture.
    connect(m_editing, &DirectEditing::gestureActiveChanged, m_history, &LayoutHistory::setHeld);
    connect(m_history, &LayoutHistory::heldStepRequested, m_editing, &DirectEditing::endGesture);

    m_selectionCommands = new SelectionCommands(*m_previews, *m_selection, *m_history,
                                                m_editing->menu(), {Panel3, Panel2}, this);
    connect(m_selectionCommands, &SelectionCommands::selectRequested, m_valueEntry,
            &ValueEntry::select);
    connect(m_selectionCommands, &SelectionCommands::resetRequested, m_valueEntry,
            &ValueEntry::resetElement);
    // showActive() is the common way to bring the fields up to date after a change made elsewhere.
    // Undo and redo, edits from the overview and adopted picture sizes are connected to it as
    // well; a new command that changes the active element needs the same connection, or the fields
    // keep the old values.
    connect(m_selectionCommands, &SelectionCommands::arranged, m_valueEntry,
            &ValueEntry::showActive);
}

// Builds what surrounds the previews in the order in which the parts take one another: the zoom
// before the view menu, the warnings before the tool tips, and both before the overview. The
// status bar must exist before createPictures() and createOverview(), which connect to it or add
// to it.
void TForm1::createView()
{
    // The zoom takes the window at its design size.
    m_zoom = new PreviewZoom(*this, *m_previews, {Panel3, Image1}, {Panel2, Image2},
                             {BI_Button1, Button3, Button2, GroupBox1, GroupBox2, GroupBox3});
    m_viewMenu = new ViewMenu(*m_zoom, this);
    MainMenu1->insertMenu(Info1, m_viewMenu);
    m_helpMenu = new HelpMenu(this);
    MainMenu1->addMenu(m_helpMenu);
    for (QWidget* screen : {Panel3, Panel2})
        m_viewMenu->zoomByWheelOver(screen);
    // The controls keep the mouse's events from their screen.
    for (const tarvilo::PreviewControl control : tarvilo::AllPreviewControls())
        m_viewMenu->zoomByWheelOver(m_previews->widget(control));
    connect(m_zoom, &PreviewZoom::factorChanged, &m_editing->mapping(), &ScreenMapping::setZoom);
    connect(m_selection, &ElementSelection::activeChanged, m_zoom, &PreviewZoom::reveal);
    // Connected after the mapping, and Qt calls directly connected slots in the order of their
    // connection, so the mapping already has the new factor here. The active element is looked up
    // at the time of the change, not when connecting.
    connect(m_zoom, &PreviewZoom::factorChanged, this,
            [this] { m_zoom->reveal(m_selection->active()); });
    // The element would jump under the mouse as the page is laid out anew.
    connect(m_zoom, &PreviewZoom::factorAboutToChange, m_editing, &DirectEditing::endGesture);

    m_warnings = new LayoutWarnings(*m_previews, this);
    connect(m_viewMenu->showWarnings, &QAction::toggled, m_warnings, &LayoutWarnings::setShown);
    connect(m_warnings, &LayoutWarnings::findingChanged, &m_editing->menu(),
            &ElementMenu::showFinding);
    m_toolTips = new ElementToolTips(*m_previews, *m_warnings, this);
    connect(m_toolTips, &ElementToolTips::toolTipChanged, &m_editing->menu(),
            &ElementMenu::showToolTip);
    // Fills the tool tips for the first time; createPictures() connects the signal that renews
    // them later.
    m_toolTips->updateAll();
    m_overview = new LayoutOverview(
        {*m_previews, *m_selection, *m_history, *m_warnings, *m_toolTips, m_editing->mapping()},
        this);
    auto* dragScroll = new DragAutoScroll(this);
    for (QWidget* screen : {Panel3, Panel2})
        dragScroll->watch(screen);
    for (SelectionOverlay* selection : m_editing->overlays()) {
        // Qt sends the mouse moves of a drag to the widget that took the press, so watching only
        // the panels would miss a drag begun on a handle.
        for (SelectionHandle* handle : selection->handles())
            dragScroll->watch(handle);
        auto* overlay = new LayoutOverlay(m_editing->mapping(), *m_previews, *m_warnings,
                                          selection->screenPanel(), selection);
        connect(m_viewMenu->showDefaults, &QAction::toggled, overlay,
                &LayoutOverlay::setDefaultsShown);
        m_overview->addGhosts(selection->screenPanel(), selection);
    }

    m_statusBar =
        new EditorStatusBar(*m_previews, *m_selection, *m_warnings, m_editing->mapping(), this);
    // The action's toggled signal comes only with a change, so the bar's first state is set here
    // by hand.
    m_statusBar->hide();
    setStatusBar(m_statusBar);
    m_zoom->setBarBelow(m_statusBar);
    for (QWidget* screen : {Panel3, Panel2})
        m_statusBar->watch(screen);
    connect(m_viewMenu->showStatusBar, &QAction::toggled, this, [this](bool shown) {
        m_statusBar->setVisible(shown);
        // Refitted only after the bar has changed its visibility, so that the zoom reckons with
        // the new state. The element table's toggle in createOverview() keeps the same order.
        m_zoom->refit();
    });
    // The comparison's entry stays the last of the context menu.
    createPictures();
    createOverview();
}

void TForm1::createOverview()
{
    // Connected before the toggle handler below: should its call of table() be what announces the
    // table, the table is docked and known to the zoom before setVisible() reaches it.
    connect(m_overview, &LayoutOverview::tableMade, this, [this](ElementTable* table) {
        addDockWidget(Qt::RightDockWidgetArea, table);
        m_zoom->setPanelBeside(table);
    });
    QAction* showTable = m_overview->showTableAction();
    connect(showTable, &QAction::toggled, this, [this](bool shown) {
        m_overview->table().setVisible(shown);
        m_zoom->refit();
    });
    m_viewMenu->addAction(showTable);
    m_viewMenu->addMenu(&m_overview->deviceMenu());
    // Beside the file commands, before the separator above "&Beenden".
    const ComparisonCommands& comparison = m_overview->comparisonCommands();
    Datei1->insertActions(N2, {comparison.compareAction(), comparison.endAction()});
    // The context menu below receives the same QAction for taking over, not a copy, so text,
    // enabled state and handler stay alike in both places.
    m_editing->menu().addActions({comparison.takeOverAction(), comparison.nextDifferenceAction(),
                                  comparison.previousDifferenceAction()});
    m_selectionCommands->contextMenu().addCommand(comparison.takeOverAction());
    m_statusBar->addPermanentWidget(comparison.statusLabel());
    connect(m_overview, &LayoutOverview::activeEdited, m_valueEntry, &ValueEntry::showActive);
}

void TForm1::createProjects()
{
    // Takes references to objects from buildMenu(), createView(), createPictures() and
    // createOverview(), which is why this is the constructor's last step.
    m_projects = new ProjectCommands({*m_saveAgain, *m_pictures, m_overview->comparison(),
                                      m_overview->deviceMenu(), *m_viewMenu,
                                      *m_overview->showTableAction(), *m_zoom},
                                     *m_history, this);
    // The project hands its layout to the file commands instead of reading it itself, so m_files
    // must exist by now.
    connect(m_projects, &ProjectCommands::layoutOpenRequested, m_files, &FileCommands::openFile);
    // After the other commands of "&Datei", before the separator above "&Beenden".
    Datei1->insertSeparator(N2);
    // Insertions before N2 keep their order. As the form fills it, the menu reads: open, save,
    // save again, compare, end comparison, separator, the three project commands, N2, "&Beenden".
    Datei1->insertActions(
        N2, {m_projects->openAction(), m_projects->saveAction(), m_projects->saveAsAction()});
    new ProjectDrops(*m_projects, this);
}

void TForm1::createPictures()
{
    m_pictures = new SkinPictures(this);
    auto* shown =
        new PicturesOnPreviews(*m_pictures, *m_previews, {Panel3, Image1}, {Panel2, Image2}, this);
    m_pictureCommands =
        new PictureCommands(*m_pictures, *m_previews, *m_selection, *m_history, this);
    m_picturesMenu = new SkinPicturesMenu(*m_pictures, *m_pictureCommands, this);
    m_viewMenu->addSeparator();
    m_viewMenu->addMenu(m_picturesMenu);
    // Placed directly before the arranging submenu, so createEditing() must have made
    // m_selectionCommands first. The same action appears again in the context menu below.
    m_editing->menu().insertAction(m_selectionCommands->arrangeMenu().menuAction(),
                                   m_pictureCommands->adoptSize);
    PreviewContextMenu& contextMenu = m_selectionCommands->contextMenu();
    contextMenu.addSeparator();
    for (QAction* command : {m_pictureCommands->assignPicture, m_pictureCommands->removePicture,
                             m_pictureCommands->adoptSize})
        contextMenu.addCommand(command);
    connect(m_pictureCommands, &PictureCommands::sizesAdopted, m_valueEntry,
            &ValueEntry::showActive);
    // The function is kept by the warnings and looks at the pictures whenever it is called, so it
    // captures the form and not a state of the pictures.
    m_warnings->setFurtherFindings(
        [this](std::size_t index) { return PictureSizeFinding(*m_pictures, *m_previews, index); });
    m_toolTips->addLine([this](const tarvilo::TSkinElement& element) {
        return PictureLine(*m_pictures, tarvilo::ElementIndex(element));
    });
    // The finding and the tool tip line registered above depend on the pictures. Without these two
    // connections they would go on describing the pictures shown before.
    connect(shown, &PicturesOnPreviews::shown, m_warnings, &LayoutWarnings::evaluate);
    connect(shown, &PicturesOnPreviews::shown, m_toolTips, &ElementToolTips::updateAll);
    connect(m_pictures, &SkinPictures::reported, m_statusBar, &EditorStatusBar::showNotice);
    auto* drops = new PictureDrops(*m_previews, *m_pictureCommands, this);
    // Each panel is registered with the screen it stands for, in the same pairing as in
    // createScreens(); exchanged, a drop would be credited to the other screen.
    drops->watch(Panel3, tarvilo::Screen::Schematic);
    drops->watch(Panel2, tarvilo::Screen::Map);
}

void TForm1::createEditingColumn(QWidget* page)
{
    BI_Button1 = named(new TBI_Button(page), "BI_Button1");
    BI_Button1->setBounds({.left = 262, .top = 210, .width = 123, .height = 35});
    // A Windows colour holds blue, green and red from the high byte to the low one: 8454016 is
    // 0x80FF80, hence 128, 255, 128.
    BI_Button1->setFaceColour(QColor(128, 255, 128)); // Windows colour 8454016
    BI_Button1->setFont(PixelFont(WindowFontFamily, 11, QFont::Bold));
    BI_Button1->setCaption(QStringLiteral("Setze Werte"));

    // Stands below Button2 although it is created first: Button2 ends at 248 + 19 = 267, exactly
    // where this one begins, so the two touch without overlapping.
    Button3 = placed<PushButton>("Button3", QRect(262, 267, 123, 19),
                                 QStringLiteral("Alles zurücksetzen"), page);
    Button2 = placed<PushButton>("Button2", QRect(262, 248, 123, 19),
                                 QStringLiteral("Element zurücksetzen"), page);

    GroupBox1 = placed<QGroupBox>("GroupBox1", QRect(260, 134, 125, 73),
                                  QStringLiteral(" Position "), page);
    Label3 = label(GroupBox1, "Label3", QStringLiteral("X"), QPoint(25, 24), 12);
    Label4 = label(GroupBox1, "Label4", QStringLiteral("Y"), QPoint(25, 48), 12);
    posx = valueField(GroupBox1, "posx", QPoint(49, 21));
    posy = valueField(GroupBox1, "posy", QPoint(49, 45));

    GroupBox2 =
        placed<QGroupBox>("GroupBox2", QRect(260, 62, 125, 73), QStringLiteral(" Position "), page);
    Label1 = label(GroupBox2, "Label1", QStringLiteral("Breite"), QPoint(8, 24), 12);
    Label2 = label(GroupBox2, "Label2", QStringLiteral("Höhe"), QPoint(8, 48), 12);
    breite = valueField(GroupBox2, "breite", QPoint(48, 21));
    hoehe = valueField(GroupBox2, "hoehe", QPoint(48, 45));

    GroupBox3 = placed<QGroupBox>("GroupBox3", QRect(260, 8, 125, 41),
                                  QStringLiteral("Aktives Element "), page);
    // Twelve dashes until the first click, while active_element gets eight when the window is
    // shown: the label is not updated then, so the two differ on purpose.
    lbl_element = label(GroupBox3, "lbl_element", QStringLiteral("- - - - - - - - - - - -"),
                        QPoint(9, 17), 15);

    for (auto [caption, field] :
         {std::pair{Label1, breite}, {Label2, hoehe}, {Label3, posx}, {Label4, posy}})
        NameAfterLabel(caption, field);

    // X and Y come before width and height, although their box stands below.
    setTabOrder(Button3, Button2);
    // Each call puts its second widget directly behind its first, so the chain is built from front
    // to back: Button3, Button2, posx, posy, breite, hoehe.
    setTabOrder(Button2, posx);
    setTabOrder(posx, posy);
    setTabOrder(posy, breite);
    setTabOrder(breite, hoehe);
}

// Panel3 is the left, schematic screen and Panel2 the right one with the map, against the order of
// their numbers. Their pictures are Image1 and Image2, and code that takes a panel with its
// picture relies on this pairing.
void TForm1::createScreens(QWidget* page)
{
    Panel3 = screenPanel(page, "Panel3", QRect(10, 7, 244, 324),
                         QString::fromUtf8(tarvilo::ScreenName(tarvilo::Screen::Schematic)));
    Image1 = background(Panel3, "Image1", u"schematic_background", QPoint(0, 1));
    Panel2 = screenPanel(page, "Panel2", QRect(391, 8, 244, 324),
                         QString::fromUtf8(tarvilo::ScreenName(tarvilo::Screen::Map)));
    // At x = -1 the picture's first pixel column lies outside the panel, where Qt clips it.
    Image2 = background(Panel2, "Image2", u"map_background", QPoint(-1, 1));

    // Above the background pictures, in each screen's stacking order.
    m_previews = new PreviewControls(Panel3, Panel2, this);
}

void TForm1::connectCommands()
{
    connect(m_previews, &PreviewControls::clicked, this, &TForm1::btn_routeClick);
    connect(BI_Button1, &BiControl::clicked, this, &TForm1::set_value);
    auto* undoKeys = new FieldUndoKeys(this);
    for (TRxSpinEdit* field : {breite, hoehe, posx, posy}) {
        // One handler serves all four fields, although it bears the name of the first.
        connect(field, &TRxSpinEdit::keyPressed, this, &TForm1::breiteKeyPress);
        undoKeys->watch(field);
    }
    connect(Button2, &QPushButton::clicked, this, &TForm1::reset_element);
    connect(Button3, &QPushButton::clicked, this, &TForm1::reset_all);
    connect(Info1, &QAction::triggered, this, &TForm1::Button4Click);
    connect(Beenden1, &QAction::triggered, this, &TForm1::Button5Click);
    connect(m_history, &LayoutHistory::restored, m_valueEntry, &ValueEntry::showActive);
}

void TForm1::buildMenu()
{
    // menuBar() creates the bar on its first call and returns the same one afterwards.
    MainMenu1 = named(menuBar(), "MainMenu1");
    Datei1 = named(MainMenu1->addMenu(QStringLiteral("&Datei")), "Datei1");
    Laden1 = named(Datei1->addAction(QStringLiteral("Ö&ffnen")), "Laden1");
    Speichern1 = named(Datei1->addAction(QStringLiteral("&Speichern")), "Speichern1");
    m_saveAgain = new SaveAgainAction(this);
    Datei1->addAction(m_saveAgain);
    // Where the pointer rests on it, the entry names its file, or why it is greyed out.
    Datei1->setToolTipsVisible(true);
    // Kept as a member because createOverview() and createProjects() insert their entries before
    // it.
    N2 = named(Datei1->addSeparator(), "N2");
    Beenden1 = named(Datei1->addAction(QStringLiteral("&Beenden")), "Beenden1");
    editMenu = named(MainMenu1->addMenu(QStringLiteral("&Bearbeiten")), "editMenu");
    undoAction = named(m_history->createUndoAction(editMenu), "undoAction");
    redoAction = named(m_history->createRedoAction(editMenu), "redoAction");
    editMenu->addActions({undoAction, redoAction});
    Info1 = named(MainMenu1->addAction(QStringLiteral("&Info")), "Info1");
}

void TForm1::FormShow()
{
    nb_karte->setActivePage(u"karte");
    // Cleared before active_element is set, so that the dashes stand whatever the listeners of the
    // selection do.
    m_selection->clear();
    // Eight dashes, not the label's twelve: see createEditingColumn().
    active_element = QStringLiteral("- - - - - - - -");
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come back from being minimised; the form is shown only once.
    if (event->spontaneous())
        return;
    // A maximised window already has its place. m_centred limits the centring to one time, so that
    // hiding and showing the window again would not take it from where the user moved it.
    if (!m_centred && !isMaximized() && PlacesOwnWindows()) {
        centreOnScreen();
        m_centred = true;
    }
    FormShow();
}

void TForm1::centreOnScreen()
{
    // frameGeometry() includes the title bar and borders, and move() places that same outer
    // corner. On an available area of 1920 × 1040 at the origin, a frame of 650 × 400 goes to
    // (635, 320).
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

// Reached from the menu entry Info1; connectCommands() ties no button to it.
void TForm1::Button4Click()
{
    ShowInfoBox(this);
}

// Reached from Beenden1. After a confirmation exec() returns 0 in main(), which then clears Form1
// and leaves the form's scope; a refusal changes nothing.
void TForm1::Button5Click()
{
    // exit() rather than quit() or close(): it ends the event loop at once, without closing the
    // windows first, which could be refused.
    if (ConfirmProgramEnd(this))
        QCoreApplication::exit(0);
}
