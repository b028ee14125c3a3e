#pragma once

#include <QMainWindow>
#include <QString>

class BevelPanel;
class CaptionLabel;
class Notebook;
class PreviewControls;
class PushButton;
class QAction;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QShowEvent;
class TBI_Button;
class TRxSpinEdit;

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

    QMenuBar* MainMenu1;
    QMenu* Datei1;
    QAction* Laden1;
    QAction* Speichern1;
    QAction* N2;
    QAction* Beenden1;
    QAction* Info1;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;

    BevelPanel* Panel1;
    Notebook* nb_karte;
    TBI_Button* BI_Button1;
    QWidget* Panel3;
    QLabel* Image1;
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
    QLabel* Image2;

public slots:
    // Runs when the window is shown: makes the page "karte" the active page and sets
    // active_element to the text that names no element.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void centreOnScreen();

    PreviewControls* m_previews = nullptr;
    bool m_centred = false;
};

// The program's one window, set by the program entry for as long as the window lives.
extern TForm1* Form1;

// The section name of the selected element, or a text that names no element: empty at program
// start, "- - - - - - - -" once the window is shown.
extern QString active_element;
