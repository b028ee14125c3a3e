// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/document/FileCommands.h"
#include "gui/editing/ValueEntry.h"
#include "layout/LayoutFile.h"
#include "layout/PreviewControl.h"
#include "layout/SkinElements.h"
#include "layout/TElementRect.h"
// Complete, for whoever reads the background pictures through the window as widgets.
#include "widgets/PixelPicture.h"

#include <QMainWindow>
#include <QString>

class BevelPanel;
class CaptionLabel;
class DirectEditing;
class ElementSelection;
class SelectionCommands;
class LayoutFileDialog;
class LayoutOverview;
class LayoutHistory;
class Notebook;
class PreviewControls;
class PreviewZoom;
class ProjectCommands;
class LayoutWarnings;
class PushButton;
class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QShowEvent;
class TBI_Button;
class TRxSpinEdit;
class ViewMenu;
class SaveAgainAction;
class EditorStatusBar;
class HelpMenu;
class HistoryPanel;
class RulerGuides;
class ScreenRulers;
class ElementToolTips;
class SkinPictures;
class SkinPicturesMenu;
class PictureCommands;

// The main window: the schematic screen and the map screen side by side with the editing column
// between them, the menu and the two file dialogs. The controls are public, as in a form
// description, each with its name as object name; all are owned by the window.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the window, hidden, with every preview control at its design rectangle.
    explicit TForm1(QWidget* parent = nullptr);

    // The 27 preview controls, through which the layout model reads and sets the layout.
    PreviewControls& previews() { return *m_previews; }

    // The selected elements and the active one among them, which active_element names.
    ElementSelection& selection() { return *m_selection; }

    // Arranging the selected elements, selecting all or none, and the previews' context menu.
    SelectionCommands& selectionCommands() { return *m_selectionCommands; }

    // Moving, resizing and choosing elements directly on the previews.
    DirectEditing& editing() { return *m_editing; }

    // The undo history of the layout.
    LayoutHistory& history() { return *m_history; }

    // The zoom of the two previews, at factor 1 until changed.
    PreviewZoom& zoom() { return *m_zoom; }

    // The menu "&Ansicht", between "&Element" and "&Info".
    ViewMenu& viewMenu() { return *m_viewMenu; }

    // The menu "&Hilfe", after "&Info".
    HelpMenu& helpMenu() { return *m_helpMenu; }

    // The status bar, hidden until "&Ansicht › Status&leiste" shows it.
    EditorStatusBar& editorStatusBar() { return *m_statusBar; }

    // "&In „…“ speichern" in "&Datei", after "&Speichern".
    SaveAgainAction& saveAgainAction() { return *m_saveAgain; }

    // The findings about the current layout, outlined on the previews.
    LayoutWarnings& warnings() { return *m_warnings; }

    // The designer's own pictures of the skin, shown on the previews once chosen.
    SkinPictures& skinPictures() { return *m_pictures; }

    // "&Ansicht › Skin-&Bilder".
    SkinPicturesMenu& picturesMenu() { return *m_picturesMenu; }

    // Loading the skin pictures and the commands on the selected elements' pictures.
    PictureCommands& pictureCommands() { return *m_pictureCommands; }

    // The element table, the comparison with another layout and the device's size.
    LayoutOverview& overview() { return *m_overview; }

    // The designer's guides across both screens, and the rulers they are dragged from.
    RulerGuides& guides() { return *m_guides; }
    ScreenRulers& rulers() { return *m_rulers; }

    // "&Ansicht › Verl&auf": the history's steps, docked left of the screens once shown.
    HistoryPanel& historyPanel() { return *m_historyPanel; }

    // The commands on projects in "&Datei", after the others before "&Beenden".
    ProjectCommands& projects() { return *m_projects; }

    QMenuBar* MainMenu1;
    QMenu* Datei1;
    QAction* Laden1;
    QAction* Speichern1;
    QAction* N2;
    QAction* Beenden1;
    QMenu* editMenu;
    QAction* undoAction;
    QAction* redoAction;
    QAction* Info1;
    // The file dialogs "OpenDialog1" and "SaveDialog1", the window's own, made on their first use.
    LayoutFileDialog* openDialog() { return m_files->openDialog(); }
    LayoutFileDialog* saveDialog() { return m_files->saveDialog(); }

    BevelPanel* Panel1;
    Notebook* nb_karte;
    TBI_Button* BI_Button1;
    QWidget* Panel3;
    PixelPicture* Image1;
    PushButton* Button3;
    PushButton* Button2;
    QGroupBox* GroupBox1;
    CaptionLabel* Label3;
    CaptionLabel* Label4;
    TRxSpinEdit* posx;
    TRxSpinEdit* posy;
    QGroupBox* GroupBox2;
    CaptionLabel* Label1;
    CaptionLabel* Label2;
    TRxSpinEdit* breite;
    TRxSpinEdit* hoehe;
    QGroupBox* GroupBox3;
    CaptionLabel* lbl_element;
    QWidget* Panel2;
    PixelPicture* Image2;

    // Shows the rectangle in the four value fields, replacing whatever was typed there.
    void fill_value_fields(const tarvilo::TElementRect& rect) { m_valueEntry->fill(rect); }

public slots:
    // Runs when the window is shown: makes the page "karte" the active page and sets
    // active_element to the text that names no element.
    void FormShow();

    // A preview control was clicked: selects its element and shows its rectangle in the value
    // fields; a control of no element selects nothing. The label shows active_element either way.
    void btn_routeClick(tarvilo::PreviewControl Sender) { m_valueEntry->select(Sender); }

    // Gives the selected element's controls the rectangle in the value fields, read anew, as one
    // step of the history; does nothing while active_element names no element.
    void set_value() { m_valueEntry->apply(); }

    // Every character a value field accepted: Enter applies the value fields.
    void breiteKeyPress(QChar Key) { m_valueEntry->keyPressed(Key); }

    // Puts the selected element back to its default, as one step of the history, and shows that
    // in the value fields; does nothing while active_element names no element.
    void reset_element() { m_valueEntry->resetElement(); }

    // Puts every element back to its default, as one step of the history; the selection and the
    // value fields stay.
    void reset_all() { m_valueEntry->resetAll(); }

    // Menu "Ö&ffnen": asks for a file in OpenDialog1 and loads its layout as one step of the
    // history; cancelling changes nothing.
    void Read_INI() { m_files->open(); }

    // Menu "&Speichern": asks for a file in SaveDialog1 and writes the layout into it; a failed
    // write shows the application's error display, and the window stays as it was.
    void Speichern1Click() { m_files->save(); }

    // Menu "&Info": shows the Info box.
    void Button4Click();

    // Menu "&Beenden": asks whether to end the program and on "&Ja" ends its event loop with exit
    // code 0 at once, saving nothing.
    void Button5Click();

    // Loads the layout of the file as "Ö&ffnen" does when the file is chosen in OpenDialog1, which
    // then starts with it, but as no step of the history; a missing or unreadable file gives every
    // stored element 0, 0, 0, 0. A name from FileNameText() opens the file of its bytes. Returns
    // what the load found.
    tarvilo::LayoutRead openLayoutFile(const QString& fileName)
    {
        return m_files->openFile(fileName);
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createEditingColumn(QWidget* page);
    void createScreens(QWidget* page);
    void buildMenu();
    void connectCommands();
    void createEditing();
    void createView();
    void createPictures();
    void createOverview();
    void createFileCommands();
    void createProjects();
    void createHistoryDock();
    void createGuides();
    void centreOnScreen();

    PreviewControls* m_previews = nullptr;
    ElementSelection* m_selection = nullptr;
    LayoutHistory* m_history = nullptr;
    DirectEditing* m_editing = nullptr;
    SelectionCommands* m_selectionCommands = nullptr;
    SaveAgainAction* m_saveAgain = nullptr;
    EditorStatusBar* m_statusBar = nullptr;
    HelpMenu* m_helpMenu = nullptr;

    PreviewZoom* m_zoom = nullptr;
    ViewMenu* m_viewMenu = nullptr;
    LayoutWarnings* m_warnings = nullptr;
    ElementToolTips* m_toolTips = nullptr;
    SkinPictures* m_pictures = nullptr;
    SkinPicturesMenu* m_picturesMenu = nullptr;
    PictureCommands* m_pictureCommands = nullptr;
    ValueEntry* m_valueEntry = nullptr;
    FileCommands* m_files = nullptr;
    LayoutOverview* m_overview = nullptr;
    ProjectCommands* m_projects = nullptr;
    HistoryPanel* m_historyPanel = nullptr;
    RulerGuides* m_guides = nullptr;
    ScreenRulers* m_rulers = nullptr;
    bool m_centred = false;
};

// The program's one window, set by the program entry for as long as the window lives.
extern TForm1* Form1;

// The section name of the selected element, or a text that names no element: empty at program
// start, "- - - - - - - -" once the window is shown.
extern QString active_element;
