// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswer.h"
#include "SkinPictureFiles.h"
#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "gui/Unit1.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/files/FileNameBytes.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/form/PreviewControls.h"
#include "gui/overview/DeviceMenu.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/overview/LayoutOverview.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/preview/ViewMenu.h"
#include "gui/project/ProjectCommands.h"
#include "layout/SkinElements.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUrl>

namespace {

// Checks that a project file brings back what the window held, that a bad one changes nothing, and
// that menu, dialogs, drag and drop and command line lead to the same project. setUpEverything()
// fills a window, windowState() turns the same items into a list of strings, and comparing two
// such lists shows what was restored or left alone. Dialogs and message boxes block the call that
// opens them, so the object that answers them has to exist before that call.
const QByteArray Layout = "[zoomin]\nx=50\ny=36\ncx=100\ncy=40\n";
// Differs from Layout in all four numbers, so a comparison file taken for the layout would show in
// the rectangle.
const QByteArray OtherLayout = "[zoomin]\nx=10\ny=11\ncx=12\ncy=13\n";

bool write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // A write cut short counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as empty, which fails any comparison with the texts
    // expected here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

tarvilo::TElementRect zoominRect(TForm1& form)
{
    // The section must exist, as the result of FindBySection() is dereferenced without a check.
    return tarvilo::CurrentRect(form.previews(), *tarvilo::FindBySection("zoomin"));
}

// Everything a project holds, as the window shows it, read from the parts themselves.
QStringList windowState(TForm1& form)
{
    // An item added to the project belongs both here and in setUpEverything(); missing in either,
    // its loss would go unnoticed.
    SkinPictures& pictures = form.skinPictures();
    const auto path = [&pictures](tarvilo::Screen screen) {
        const PictureFile* picture = pictures.screenPicture(screen);
        // A dash stands for no picture, which no path read here equals.
        return picture ? picture->path : QStringLiteral("-");
    };
    // No chosen device is a state of its own, written as a word and not as a number, so it cannot
    // be mistaken for a diagonal.
    const std::optional<double> diagonal = form.overview().deviceMenu().diagonal();
    const auto yes = [](const QAction* action) { return action->isChecked() ? "an" : "aus"; };
    // File names are taken with their folders, so two lists are equal only for projects in the
    // same place; movedFolder() therefore compares single items.
    return {form.saveAgainAction().file(),
            pictures.folder(),
            QString::number(pictures.elementPicture(0) != nullptr),
            path(tarvilo::Screen::Map),
            path(tarvilo::Screen::Schematic),
            QString::number(int(pictures.transparentColour())),
            QString::number(pictures.opacity()),
            QString::number(pictures.isOutlined()),
            diagonal ? QString::number(*diagonal) : QStringLiteral("keins"),
            form.overview().comparison().fileName(),
            yes(form.overview().showTableAction()),
            yes(form.viewMenu().showStatusBar),
            yes(form.viewMenu().showWarnings),
            yes(form.viewMenu().showDefaults),
            QString::number(form.zoom().factor())};
}

// Sets every item of a project in the window, with files in the folder.
void setUpEverything(TForm1& form, const QDir& folder)
{
    // A QVERIFY that fails here leaves only this helper. The failure is recorded, but the calling
    // slot goes on with a window set up in part.
    QVERIFY(write(folder.filePath(QStringLiteral("layout.ini")), Layout));
    QVERIFY(write(folder.filePath(QStringLiteral("alt.ini")), OtherLayout));
    QVERIFY(folder.mkpath(QStringLiteral("bilder")));
    QVERIFY(WriteElementPictures(folder.filePath(QStringLiteral("bilder"))));
    QVERIFY(PatternPicture({240, 320}, 1).save(folder.filePath(QStringLiteral("karte.png"))));
    QVERIFY(PatternPicture({240, 320}, 2).save(folder.filePath(QStringLiteral("schema.png"))));

    form.openLayoutFile(folder.filePath(QStringLiteral("layout.ini")));
    SkinPictures& pictures = form.skinPictures();
    pictures.loadFolder(folder.filePath(QStringLiteral("bilder")));
    pictures.setScreenPicture(tarvilo::Screen::Map, folder.filePath("karte.png"));
    pictures.setScreenPicture(tarvilo::Screen::Schematic, folder.filePath("schema.png"));
    // Reading has to be over before the state is taken, or elementPicture(0) would depend on
    // timing. The empty list says that no picture was refused.
    QCOMPARE(pictures.waitUntilRead(), QStringList());
    // These values should differ from those of a fresh window: roundTrip() checks only that the
    // lists differ somewhere, so an item left at its default would hide that it was not restored.
    pictures.setTransparentColour(TransparentColour::Magenta);
    pictures.setOpacity(50);
    pictures.setOutlined(true);
    // Counted from zero, so the order of the menu's entries matters here.
    form.overview().deviceMenu().entries().at(2)->trigger(); // 3,5"
    // compareWith() returns nothing on success and a reason otherwise.
    QCOMPARE(form.overview().comparison().compareWith(folder.filePath("alt.ini")), std::nullopt);
    form.overview().showTableAction()->setChecked(true);
    form.viewMenu().showStatusBar->setChecked(true);
    form.viewMenu().showWarnings->setChecked(false);
    form.viewMenu().showDefaults->setChecked(true);
    form.zoom().setFactor(2);
}

// The text of the next message box, which is answered with OK.
class MessageCatcher
{
public:
    // Has to be created before the call that may open the box, since that call returns only after
    // the box is closed.
    MessageCatcher()
        : m_answer([this](QMessageBox& box) {
              // Text and informative text are joined by a line break, so a slot can compare both
              // at once or count the lines.
              m_text = box.text() + u'\n' + box.informativeText();
              box.accept();
          })
    {}
    // Also serves as proof that no message came, where a project has to open in silence.
    bool shown() const { return m_answer.given(); }
    const QString& text() const { return m_text; }

private:
    // Declared before m_answer, so it exists before the callback that writes to it can run and is
    // destroyed after it.
    QString m_text;
    ModalAnswer<QMessageBox> m_answer;
};

void dropFile(QWidget* target, const QString& fileName)
{
    // Lives on the stack, which suffices because sendEvent() returns only after the event is
    // handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileName)});
    const QPoint at = target->rect().center();
    // The enter event has to come first, as in a real drag: Qt offers it to the target and then to
    // its parents until one accepts, and the drop goes to that widget.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

// initTestCase() runs once before the other slots and sets up the application object that their
// windows share. Apart from that no slot leaves anything to the next: windows and folders are
// local to each.
class ProjectTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void entriesOfTheFileMenu();
    void roundTrip();
    void movedFolder();
    void dialogs();
    void badProjects_data();
    void badProjects();
    void missingFilesAreListed();
    void drop_data();
    void drop();
    void commandLine();
    void render();
};

void ProjectTest::entriesOfTheFileMenu()
{
    TForm1 form;
    QStringList texts;
    for (const QAction* action : form.Datei1->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Order, separators and access keys are all compared. The letters after the ampersands, f, S,
    // I, V, e, P, c, u and B, differ from one another, so each key selects a single entry.
    QCOMPARE(texts,
             (QStringList{"Ö&ffnen", "&Speichern", "&In die zuletzt benutzte Datei speichern",
                          "&Vergleichen mit …", "Vergleich be&enden", "-", "&Projekt öffnen …",
                          "Projekt spei&chern", "Projekt speichern &unter …", "-", "&Beenden"}));
    ProjectCommands& projects = form.projects();
    // Without a file there is nothing to write back to; roundTrip() shows it enabled after
    // saveAs().
    QVERIFY(!projects.saveAction()->isEnabled());
    QVERIFY(projects.openAction()->isEnabled());
    for (QAction* action : {projects.openAction(), projects.saveAction(), projects.saveAsAction()})
        QVERIFY(action->shortcut().isEmpty());
}

void ProjectTest::roundTrip()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString project = folder.filePath(QStringLiteral("skin.tarvilo"));
    // Outlives the first window, which is destroyed at the end of the block, so the second can
    // take nothing from it but the file.
    QStringList saved;
    {
        TForm1 form;
        setUpEverything(form, folder);
        saved = windowState(form);
        QVERIFY(form.projects().saveAs(project));
        QCOMPARE(form.projects().file(), project);
        QVERIFY(form.projects().saveAction()->isEnabled());
        // The layout is not saved with the project.
        QCOMPARE(contents(folder.filePath("layout.ini")), Layout);
    }
    // The name is stored relative to the project's own folder, which movedFolder() builds on. The
    // line breaks on both sides make sure that it is the whole line.
    QVERIFY(contents(project).contains("\nlayout=layout.ini\n"));

    TForm1 fresh;
    // Without this difference the equality after opening would prove nothing.
    QVERIFY(windowState(fresh) != saved);
    MessageCatcher message;
    QVERIFY(fresh.projects().open(project));
    QVERIFY(!message.shown());
    QCOMPARE(windowState(fresh), saved);
    // The numbers of Layout, x, y, cx and cy: the file was read into the preview and not merely
    // named.
    QCOMPARE(zoominRect(fresh), (tarvilo::TElementRect{50, 36, 100, 40}));
    QCOMPARE(fresh.projects().file(), project);
    // One step of the history, which takes the layout back.
    QVERIFY(fresh.undoAction->isEnabled());
    // One undo leads straight to the default rectangle and leaves nothing more to undo, so opening
    // a project must not add a step for each thing it sets.
    fresh.undoAction->trigger();
    QCOMPARE(zoominRect(fresh), tarvilo::FindBySection("zoomin")->DefaultRect);
    QVERIFY(!fresh.undoAction->isEnabled());

    // "Projekt speichern" writes the same project again.
    const QByteArray before = contents(project);
    // With the file gone, its contents below can only come from the new save; a save that did
    // nothing would otherwise pass.
    QVERIFY(QFile::remove(project));
    fresh.projects().saveAction()->trigger();
    // The layout was taken back above, yet the bytes are the same: the project holds the name of
    // the layout file, not its rectangles.
    QCOMPARE(contents(project), before);
}

void ProjectTest::movedFolder()
{
    QTemporaryDir dir;
    const QDir folder(dir.filePath(QStringLiteral("vorher")));
    // Creates the folder itself, as QTemporaryDir has made only its parent.
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    {
        TForm1 form;
        setUpEverything(form, folder);
        QVERIFY(form.projects().saveAs(folder.filePath(QStringLiteral("skin.tarvilo"))));
    }
    const QString moved = dir.filePath(QStringLiteral("nachher"));
    // After this the old paths lead nowhere, so a project that stored absolute names could not
    // find its files.
    QVERIFY(QDir().rename(folder.path(), moved));

    TForm1 form;
    MessageCatcher message;
    QVERIFY(form.projects().open(moved + QStringLiteral("/skin.tarvilo")));
    QVERIFY(!message.shown());
    // The names now start with the new folder, so relative entries are resolved against where the
    // project lies at the time it is opened.
    QCOMPARE(form.saveAgainAction().file(), moved + QStringLiteral("/layout.ini"));
    QCOMPARE(form.skinPictures().folder(), moved + QStringLiteral("/bilder"));
    QCOMPARE(form.overview().comparison().fileName(), moved + QStringLiteral("/alt.ini"));
    QCOMPARE(zoominRect(form), (tarvilo::TElementRect{50, 36, 100, 40}));
}

void ProjectTest::dialogs()
{
    QTemporaryDir dir;
    TForm1 form;
    // A value that can be recognised in the saved file and in the second window.
    form.zoom().setFactor(3);
    {
        // A name typed without the extension gets it.
        ModalAnswer<QFileDialog> save(
            [&dir](QFileDialog& dialog) { typeFileName(dialog, dir.filePath("neu")); });
        form.projects().saveAsAction()->trigger();
        QVERIFY(save.given());
    }
    // The name typed was "neu"; the extension has been added by the command.
    const QString project = dir.filePath(QStringLiteral("neu.tarvilo"));
    QVERIFY(contents(project).contains("\nzoom=3\n"));
    QCOMPARE(form.projects().file(), project);

    TForm1 other;
    ModalAnswer<QFileDialog> open(
        [&project](QFileDialog& dialog) { typeFileName(dialog, project); });
    other.projects().openAction()->trigger();
    QVERIFY(open.given());
    QCOMPARE(other.zoom().factor(), 3);

    // Cancelling changes nothing.
    ModalAnswer<QFileDialog> cancel([](QFileDialog& dialog) { dialog.reject(); });
    // Set to another value than the project's 3, so that opening the file after all would show.
    other.zoom().setFactor(1);
    other.projects().openAction()->trigger();
    QVERIFY(cancel.given());
    QCOMPARE(other.zoom().factor(), 1);
}

void ProjectTest::badProjects_data()
{
    QTest::addColumn<QString>("name"); // in the folder, or a path of its own
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("cause");

    const QByteArray head = "[tarvilo-project]\nversion=1\nzoom=2\n";
    QTest::newRow("empty") << "leer.tarvilo" << QByteArray() << "die Datei ist leer";
    // The length is given because the bytes end in two zeros, at which a plain string would stop.
    QTest::newRow("not text") << "bild.tarvilo" << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                              << "keine UTF-8-Textdatei";
    // The semicolons alone make up 1 MiB, which is allowed; the 35 bytes of the head take the file
    // past it.
    QTest::newRow("too large") << "gross.tarvilo" << head + QByteArray(1024 * 1024, ';')
                               << "größer als 1 MiB";
    // The bytes go unused: badProjects() makes this folder before it looks at the name.
    QTest::newRow("folder") << "ordner.tarvilo" << QByteArray() << "ist ein Ordner";
    // Reading it would never come to an end, so it has to be refused by its kind and not by its
    // size or content.
    QTest::newRow("device") << "/dev/zero" << QByteArray() << "keine gewöhnliche Datei";
    QTest::newRow("itself as the layout") << "selbst.tarvilo" << head + "layout=selbst.tarvilo\n"
                                          << "nennt sich selbst als Layout-Datei";
    // Names the folder that badProjects() makes for each row.
    QTest::newRow("folder as the layout")
        << "ordnerlayout.tarvilo" << head + "layout=ordner.tarvilo\n"
        << "nennt einen Ordner als Layout-Datei";
    // 5000 bytes, beyond the limit of 4096 that the message states.
    QTest::newRow("absurdly long name")
        << "lang.tarvilo" << head + "map-picture=" + QByteArray(5000, 'a') + "\n"
        << "Zeile 4: Dateiname länger als 4096 Bytes";
    // The whole file is refused for its version, although its zoom line could be read.
    QTest::newRow("newer") << "neu.tarvilo" << QByteArray("[tarvilo-project]\nversion=7\nzoom=2\n")
                           << "mit einer neueren Tarvilo-Version gespeichert (Format 7, dieses "
                              "Tarvilo liest bis Format 1)";
}

void ProjectTest::badProjects()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.tarvilo")));
    // A path from the root, such as /dev/zero, is used as it stands; other names go into the
    // temporary folder.
    const QString file = name.startsWith(u'/') ? name : dir.filePath(name);
    // Leaves the folder and the device alone, which exist already and must not be written to.
    if (!QFileInfo(file).exists())
        QVERIFY(write(file, bytes));

    TForm1 form;
    const QStringList before = windowState(form);
    MessageCatcher message;
    QVERIFY(!form.projects().open(file));
    QVERIFY(message.shown());
    QCOMPARE(message.text(),
             QStringLiteral("„%1“ kann nicht als Projekt geöffnet werden.\n%2").arg(file, cause));
    // A project applied in part before it was refused would show in this list.
    QCOMPARE(windowState(form), before);
    QCOMPARE(form.projects().file(), QString());
    QVERIFY(!form.undoAction->isEnabled());
}

void ProjectTest::missingFilesAreListed()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QVERIFY(write(folder.filePath("skin.tarvilo"),
                  "[tarvilo-project]\nversion=1\nlayout=fehlt.ini\npictures=bilder\n"
                  "map-picture=karte.png\ncompare=alt.ini\nzoom=2\ndevice=4,3\ntable=yes\n"));
    TForm1 form;
    MessageCatcher message;
    // Missing files do not make opening fail, unlike the faults in badProjects(): the result is
    // true and the message lists them.
    QVERIFY(form.projects().open(folder.filePath("skin.tarvilo")));
    QVERIFY(message.shown());
    const QStringList lines = message.text().split(u'\n');
    QCOMPARE(lines.value(0), "Aus dem Projekt „skin.tarvilo“ ist nicht alles lesbar.");
    // The heading and one line for each of the four missing files.
    QCOMPARE(lines.size(), 5);
    for (const char* missing : {"fehlt.ini", "bilder", "karte.png", "alt.ini"})
        QVERIFY2(message.text().contains(QString::fromUtf8(missing)), missing);
    // The rest is applied, and a layout that cannot be read leaves the layout as it was.
    QCOMPARE(form.zoom().factor(), 2);
    // The file writes the diagonal with a decimal comma, 4,3.
    QCOMPARE(form.overview().deviceMenu().diagonal(), 4.3);
    QVERIFY(form.overview().showTableAction()->isChecked());
    QCOMPARE(zoominRect(form), tarvilo::FindBySection("zoomin")->DefaultRect);
    QVERIFY(!form.undoAction->isEnabled());
}

void ProjectTest::drop_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("map screen") << "Panel2";
    QTest::newRow("editing column") << "GroupBox2";
    // An empty name stands for the form itself, which findChild() would not find among its own
    // children.
    QTest::newRow("window") << "";
}

void ProjectTest::drop()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    // The extension is in capitals, so it has to be recognised whatever its case.
    const QString project = dir.filePath(QStringLiteral("skin.TARVILO"));
    QVERIFY(write(project, "[tarvilo-project]\nversion=1\nzoom=2\n"));
    TForm1 form;
    QWidget* widget = target.isEmpty() ? &form : form.findChild<QWidget*>(target);
    // findChild() gives null for a name that no child bears; better to fail here than to send
    // events to nothing.
    QVERIFY(widget);
    dropFile(widget, project);
    // Runs the event loop until the factor is 2 or the time is up, so the project may also be
    // opened after the drop has been handled.
    QTRY_COMPARE(form.zoom().factor(), 2);
    QCOMPARE(form.projects().file(), project);
    // The file must not be taken for a picture when it falls on a screen that accepts those.
    QVERIFY(form.skinPictures().screenPicture(tarvilo::Screen::Map) == nullptr);
}

void ProjectTest::commandLine()
{
    const std::optional<WindowStart> start =
        WindowStartFor({QStringLiteral("tarvilo"), QStringLiteral("skin.tarvilo")});
    QVERIFY(start);
    // A project takes the place of a layout file; at this stage the two are not told apart.
    QCOMPARE(start->layoutFile, QStringLiteral("skin.tarvilo"));
    // No zoom given stays distinct from any number, so it cannot pass for a wish of the user's.
    QVERIFY(!start->zoom);
    const std::optional<WindowStart> zoomed =
        WindowStartFor({QStringLiteral("tarvilo"), QStringLiteral("--zoom"), QStringLiteral("3"),
                        QStringLiteral("skin.tarvilo")});
    QVERIFY(zoomed);
    QCOMPARE(zoomed->zoom, 3);
}

void ProjectTest::render()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QVERIFY(write(folder.filePath("layout.ini"), Layout));
    QVERIFY(PatternPicture({240, 320}, 1).save(folder.filePath(QStringLiteral("karte.png"))));
    QVERIFY(PatternPicture({240, 320}, 2).save(folder.filePath(QStringLiteral("andere.png"))));
    QVERIFY(write(folder.filePath("skin.tarvilo"),
                  "[tarvilo-project]\nversion=1\nlayout=layout.ini\nmap-picture=karte.png\n"));
    // Calls the command line within this process. The program's name goes first, as in argv;
    // standard output is dropped and errors are added to the caller's string.
    const auto run = [](const QStringList& arguments, QString& err) {
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return RunCommandLine(QStringList{QStringLiteral("tarvilo")} + arguments, outStream,
                              errStream);
    };
    // Converted to one format, so that only the colours of the pixels are compared.
    const auto picture = [&folder](const char* name) {
        return QImage(folder.filePath(QString::fromLatin1(name)))
            .convertToFormat(QImage::Format_RGB32);
    };
    QString err;
    QCOMPARE(
        run({"--render", folder.filePath("projekt.png"), folder.filePath("skin.tarvilo")}, err),
        ExitSuccess);
    QCOMPARE(run({"--render", folder.filePath("direkt.png"), "--map-picture",
                  folder.filePath("karte.png"), folder.filePath("layout.ini")},
                 err),
             ExitSuccess);
    // Both runs wrote to the same string, so this covers the two of them.
    QCOMPARE(err, QString());
    QCOMPARE(picture("projekt.png"), picture("direkt.png"));

    // An option beside the project takes precedence.
    QCOMPARE(run({"--render", folder.filePath("vorrang.png"), "--map-picture",
                  folder.filePath("andere.png"), folder.filePath("skin.tarvilo")},
                 err),
             ExitSuccess);
    QCOMPARE(run({"--render", folder.filePath("anders.png"), "--map-picture",
                  folder.filePath("andere.png"), folder.filePath("layout.ini")},
                 err),
             ExitSuccess);
    // Equal to a run without any project that was given andere.png directly, so karte.png from the
    // project has left no trace.
    QCOMPARE(picture("vorrang.png"), picture("anders.png"));
    // Makes sure that the two map pictures can be told apart in the output at all; otherwise the
    // comparison before it would say nothing.
    QVERIFY(picture("vorrang.png") != picture("projekt.png"));

    // A project that cannot be opened, or names a file that cannot be read, draws nothing.
    QVERIFY(write(folder.filePath("kaputt.tarvilo"),
                  "[tarvilo-project]\nversion=1\nmap-picture=fehlt.png\n"));
    // The first file is not written anywhere in this slot, so it cannot be opened; the second can
    // be, but names a picture that does not exist.
    for (const char* project : {"leer.tarvilo", "kaputt.tarvilo"}) {
        // Errors add up in this string, so the text of the previous run would satisfy the check
        // below.
        err.clear();
        QCOMPARE(run({"--render", folder.filePath("nichts.png"), folder.filePath(project)}, err),
                 ExitFailure);
        // The part of the name before the dot, "leer" or "kaputt", or the name of the missing
        // picture: either tells the user where to look.
        QVERIFY2(err.contains(QString::fromLatin1(project).section(u'.', 0, 0)) ||
                     err.contains(QStringLiteral("fehlt.png")),
                 qPrintable(err));
        // Both runs share this target, so it must be absent after each of them.
        QVERIFY(!QFile::exists(folder.filePath("nichts.png")));
    }
}

QTEST_MAIN(ProjectTest)
#include "ProjectTest.moc"
