// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/RenderPreviews.h"
#include "gui/Unit1.h"
#include "gui/files/DroppedPath.h"
#include "gui/files/FileNameBytes.h"
#include "gui/files/SaveAgainAction.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/project/ProjectCommands.h"
#include "layout/LayoutFile.h"
#include "layout/OutputFile.h"
#include "layout/Screens.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The first bytes of every PNG file.
constexpr std::string_view PngSignature{"\x89PNG\r\n\x1a\n", 8};

// The program's own options and the parser that knows them.
struct Options
{
    Options();

    // Must stay the first member: members are initialised in the order of declaration, and help
    // and version are obtained by calls on the parser.
    QCommandLineParser parser;
    const QCommandLineOption help;
    const QCommandLineOption version;
    const QCommandLineOption render;
    const QCommandLineOption scale;
    const QCommandLineOption zoom;
    const QCommandLineOption pictures;
    const QCommandLineOption mapPicture;
    const QCommandLineOption schematicPicture;
    const QCommandLineOption outlines;
    const QCommandLineOption transparentColour;

    // The skin pictures that the parsed arguments ask for; nothing for an unknown transparent
    // colour.
    std::optional<PictureChoice> pictureChoice() const;
};

// The transparent colour that the word of --transparent-colour names, or nothing.
std::optional<TransparentColour> transparentColourNamed(const QString& word)
{
    using enum TransparentColour;
    // The comparison is exact, including case: "weiss" and "weiß" both give White, while "Weiss"
    // gives nothing.
    for (const auto& [name, colour] : {std::pair{QStringView(u"keine"), None},
                                       {u"weiss", White},
                                       {u"weiß", White},
                                       {u"magenta", Magenta},
                                       {u"links-unten", BottomLeft}}) {
        if (word == name)
            return colour;
    }
    return std::nullopt;
}

// The whole number from 1 to highest that text is, or nothing.
std::optional<int> factorIn(const QString& text, int highest)
{
    // toInt() yields 0 both for the text "0" and for a failure, so the flag is checked as well.
    // With highest 4, "3" gives 3, while "0", "5", "2.5" and an empty text give nothing.
    bool isNumber = false;
    const int factor = text.toInt(&isNumber);
    if (!isNumber || factor < 1 || factor > highest)
        return std::nullopt;
    return factor;
}

// The defaults "1" for scale and zoom and "keine" for the transparent colour are what value()
// returns when the option is absent. An absent option therefore passes the same checks as a given
// one, and only isSet() can tell the two apart.
Options::Options()
    : help(parser.addHelpOption()), version(parser.addVersionOption()),
      render(QStringLiteral("render"),
             QStringLiteral("Zeichnet die beiden Bildschirmvorschauen, links die %1 und rechts "
                            "die %2, ohne Fenster in die PNG-Datei <Bild>.")
                 .arg(QString::fromUtf8(tarvilo::ScreenName(tarvilo::Screen::Schematic)),
                      QString::fromUtf8(tarvilo::ScreenName(tarvilo::Screen::Map))),
             QStringLiteral("Bild")),
      scale(QStringLiteral("scale"),
            QStringLiteral("Vergrößert das Bild von --render um den Faktor <N> (1 bis %1) mit "
                           "scharfen Pixeln.")
                .arg(MaxRenderScale),
            QStringLiteral("N"), QStringLiteral("1")),
      zoom(QStringLiteral("zoom"),
           QStringLiteral("Öffnet das Fenster mit den Vorschauen um den Faktor <N> (1 bis %1) "
                          "vergrößert.")
               .arg(PreviewZoom::MaxFactor),
           QStringLiteral("N"), QStringLiteral("1")),
      pictures(QStringLiteral("pictures"),
               QStringLiteral("Zeigt auf jedem Element das Bild seines Namens aus dem Ordner "
                              "<Ordner> (wie „zoomin.png“), wie „Bilder aus Ordner …“."),
               QStringLiteral("Ordner")),
      mapPicture(QStringLiteral("map-picture"),
                 QStringLiteral("Zeigt das Bild <Datei> unter der %1.")
                     .arg(QString::fromUtf8(tarvilo::ScreenName(tarvilo::Screen::Map))),
                 QStringLiteral("Datei")),
      schematicPicture(QStringLiteral("schematic-picture"),
                       QStringLiteral("Zeigt das Bild <Datei> unter der %1.")
                           .arg(QString::fromUtf8(tarvilo::ScreenName(tarvilo::Screen::Schematic))),
                       QStringLiteral("Datei")),
      outlines(QStringLiteral("outlines"),
               QStringLiteral("Zeichnet die Elemente nur als Rahmen, wie „Elemente nur als "
                              "Rahmen“.")),
      transparentColour(QStringLiteral("transparent-colour"),
                        QStringLiteral("Lässt in den Bildern der Elemente ohne eigene "
                                       "Durchsichtigkeit die Farbe <Farbe> durchscheinen: keine, "
                                       "weiss, magenta oder links-unten (die Farbe des Pixels "
                                       "links unten), wie „Durchsichtige Farbe“."),
                        QStringLiteral("Farbe"), QStringLiteral("keine"))
{
    parser.setApplicationDescription(
        QStringLiteral("Tarvilo bearbeitet Skin-Layouts für den Mobile Navigator|4. Ohne "
                       "Optionen öffnet es sein Fenster, mit der Layout-Datei geladen wie mit "
                       "„Öffnen“."));
    // help and version are missing from this list because their add calls in the initialiser list
    // have already registered them.
    parser.addOptions(
        {render, scale, zoom, pictures, mapPicture, schematicPicture, outlines, transparentColour});
    parser.addPositionalArgument(
        QStringLiteral("Datei"),
        QStringLiteral("Layout-Datei, geladen wie mit „Öffnen“; ohne sie gelten die eingebauten "
                       "Vorgaben."),
        QStringLiteral("[Datei]"));
}

// A name from FileNameText() as a message shows it, in quotes; bytes that are not UTF-8 show as
// replacement characters.
QString quoted(const QString& fileName)
{
    return QStringLiteral("„%1“").arg(QString::fromUtf8(FileNameBytes(fileName)));
}

// Qt's message about the arguments, with its quotes ('--zoom') as the program's own („--zoom“).
QString withOwnQuotes(QString message)
{
    // The pattern stops at the next quote, so a message with two quoted names gets two separate
    // replacements instead of one that spans both. It is static so that the expression is built
    // once.
    static const QRegularExpression quotes(QStringLiteral("'([^']*)'"));
    return message.replace(quotes, QStringLiteral("„\\1“"));
}

// The sentence of a failure with its cause, if known, after a colon.
QString withCause(const QString& failure, const std::string& cause)
{
    // Adds the closing full stop in both cases, so callers pass the failure without one: "X"
    // becomes "X." or, with a cause, "X: cause.".
    return cause.empty() ? failure + u'.'
                         : QStringLiteral("%1: %2.").arg(failure, QString::fromUtf8(cause));
}

// The files the run reads, by their name bytes, for the check that its picture goes elsewhere:
// the file given (a layout or a project), the layout the window then holds, and the pictures.
std::vector<tarvilo::RunInput> inputsOf(const QStringList& files, TForm1& form)
{
    // The form is asked for what it holds now, so the layout or project must be loaded and the
    // pictures chosen and read before this call; otherwise their files would be absent from the
    // list.
    std::vector<tarvilo::RunInput> inputs;
    const auto add = [&inputs](const QString& name, std::string role) {
        inputs.push_back({FileNameBytes(name).toStdString(), std::move(role)});
    };
    for (const QString& name : files)
        add(name, IsProjectFileName(name) ? "das Projekt" : "die Layout-Datei");
    // After a project was loaded this adds the layout file behind it, which the arguments do not
    // name. For a plain layout file it may repeat the entry made above.
    if (const QString& layout = form.saveAgainAction().file(); !layout.isEmpty())
        add(layout, "die Layout-Datei");
    const SkinPictures& pictures = form.skinPictures();
    // A null pointer means that the screen has no picture, and nothing is listed for it; the
    // elements below are treated alike.
    for (const tarvilo::Screen screen : {tarvilo::Screen::Map, tarvilo::Screen::Schematic})
        if (const PictureFile* picture = pictures.screenPicture(screen))
            add(picture->path, "das Bild der " + std::string(tarvilo::ScreenName(screen)));
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i)
        if (const PictureFile* picture = pictures.elementPicture(i))
            add(picture->path,
                "das Bild von „" + std::string(tarvilo::SkinElements[i].Section) + "“");
    return inputs;
}

std::optional<PictureChoice> Options::pictureChoice() const
{
    const std::optional<TransparentColour> colour =
        transparentColourNamed(parser.value(transparentColour));
    // An unknown colour word voids the whole choice, even if the other picture options are fine.
    // Callers use the empty result as the sign of a bad colour.
    if (!colour)
        return std::nullopt;
    // Options without a default give an empty string when absent, so a folder or picture that was
    // not asked for arrives here as an empty name.
    return PictureChoice{.folder = parser.value(pictures),
                         .mapPicture = parser.value(mapPicture),
                         .schematicPicture = parser.value(schematicPicture),
                         .outlines = parser.isSet(outlines),
                         .transparentColour = *colour};
}

} // namespace

std::optional<WindowStart> WindowStartFor(const QStringList& arguments)
{
    // Uses parse() and not process(), which would print and end the program on a bad argument.
    // Here an unusable call must merely yield nothing; RunCommandLine() parses the same arguments
    // again and words the message.
    Options options;
    QCommandLineParser& parser = options.parser;
    const auto windowOption = [](const QString& name) {
        return name == u"zoom" || name == u"pictures" || name == u"map-picture" ||
               name == u"schematic-picture" || name == u"outlines" || name == u"transparent-colour";
    };
    // optionNames() holds just the options that were given. With none, all_of is true for the
    // empty list, so a bare start opens the window; one --render, --scale or --help among them
    // rules it out.
    if (!parser.parse(arguments) || !std::ranges::all_of(parser.optionNames(), windowOption))
        return std::nullopt;
    const QStringList files = parser.positionalArguments();
    // Without --zoom this reads the default "1", so an empty result means a bad factor, not a
    // missing option.
    const std::optional<int> zoom = factorIn(parser.value(options.zoom), PreviewZoom::MaxFactor);
    const std::optional<PictureChoice> pictures = options.pictureChoice();
    if (files.size() > 1 || !zoom || !pictures)
        return std::nullopt;
    // value(0) gives an empty string when no file was named, where indexing would be out of range.
    // An absent --zoom is passed on as nothing and not as 1, so that a project's own factor can
    // apply, while an explicit "--zoom 1" stays a request.
    return WindowStart{files.value(0), parser.isSet(options.zoom) ? zoom : std::nullopt, *pictures};
}

// Works in stages: judge the arguments, load the layout or project, read the pictures, check the
// target, then draw and write. Each stage returns on failure, so the target is written only after
// everything before it has succeeded. The order also decides which message appears when several
// things are wrong, since the first bad argument found ends the run.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Options options;
    QCommandLineParser& parser = options.parser;
    const auto complain = [&err](const QString& message) {
        err << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    };
    // Returns the exit status after printing, so that a check can report and leave in one return
    // statement.
    const auto refuse = [&complain](const QString& message) {
        complain(message);
        return ExitBadArguments;
    };
    if (!parser.parse(arguments))
        return refuse(withOwnQuotes(parser.errorText()));
    // Asked for by name because addHelpOption() registers this option beside --help but returns
    // only the latter.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments); // prints the help with Qt's own options and exits with 0
    if (parser.isSet(options.help)) {
        out << parser.helpText();
        return ExitSuccess;
    }
    if (parser.isSet(options.version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << Qt::endl;
        return ExitSuccess;
    }
    // Checked before the test for --render, so that "--zoom 9" with a file is answered with the
    // permitted range and not with the general sentence about --render. A valid factor together
    // with --render is turned down further below.
    if (!factorIn(parser.value(options.zoom), PreviewZoom::MaxFactor))
        return refuse(QStringLiteral("--zoom erwartet eine ganze Zahl von 1 bis %1, nicht „%2“.")
                          .arg(PreviewZoom::MaxFactor)
                          .arg(parser.value(options.zoom)));
    const std::optional<PictureChoice> pictures = options.pictureChoice();
    if (!pictures)
        return refuse(QStringLiteral("--transparent-colour erwartet keine, weiss, magenta oder "
                                     "links-unten, nicht „%1“.")
                          .arg(parser.value(options.transparentColour)));
    const QStringList files = parser.positionalArguments();
    // Calls that the window start turned down although zoom and colour are valid end here, for
    // example two file names or --scale without --render.
    if (!parser.isSet(options.render))
        return refuse(QStringLiteral("Ohne --render nimmt Tarvilo nur eine Layout-Datei an."));
    if (parser.isSet(options.zoom))
        return refuse(QStringLiteral("--zoom gilt für das Fenster; --render vergrößert mit "
                                     "--scale."));
    if (files.size() > 1)
        return refuse(
            QStringLiteral("--render nimmt nur eine Layout-Datei, nicht %1.").arg(files.size()));
    const std::optional<int> factor = factorIn(parser.value(options.scale), MaxRenderScale);
    if (!factor)
        return refuse(QStringLiteral("--scale erwartet eine ganze Zahl von 1 bis %1, nicht „%2“.")
                          .arg(MaxRenderScale)
                          .arg(parser.value(options.scale)));

    const QString target = parser.value(options.render);
    // Catches an empty name, as in --render "". An option with no value after it at all has
    // already failed in parse().
    if (target.isEmpty())
        return refuse(QStringLiteral("Nach --render fehlt der Name der PNG-Datei."));

    // Never shown here; it holds the layout and pictures that loading, the target check and
    // drawing share. Without a file it keeps the built-in defaults.
    TForm1 form;
    // A script must tell a picture of the file from one of a file that is not there, so the rule
    // of "Öffnen", which reads such a file as all zeros, does not hold here.
    if (!files.isEmpty() && IsProjectFileName(files.front())) {
        const ProjectOpening opening = form.projects().load(files.front());
        if (!opening.refusal.isEmpty())
            complain(withCause(quoted(files.front()) +
                                   QStringLiteral(" kann nicht als Projekt geöffnet werden"),
                               opening.refusal.toStdString()));
        // Lists each unreadable file before the run ends, so one call names them together; a
        // single one is enough to fail it.
        for (const QString& error : opening.unreadable)
            complain(error + u'.');
        if (!opening.refusal.isEmpty() || !opening.unreadable.isEmpty())
            return ExitFailure;
    } else if (!files.isEmpty()) {
        if (const tarvilo::LayoutRead read = form.openLayoutFile(files.front()); !read.readable) {
            complain(withCause(quoted(files.front()) + QStringLiteral(" kann nicht gelesen werden"),
                               read.cause));
            return ExitFailure;
        }
    }
    // Has to follow the loading of a project, so that the options given beside it are applied on
    // top of the project's pictures. The wait then holds the run until the pictures are read;
    // drawing earlier could miss some of them.
    form.skinPictures().choose(*pictures);
    const QStringList pictureErrors = form.skinPictures().waitUntilRead();
    for (const QString& error : pictureErrors)
        complain(error);
    if (!pictureErrors.isEmpty())
        return ExitFailure;
    // A forgotten argument must not cost the file named in its place.
    const std::string targetBytes = FileNameBytes(target).toStdString();
    // Can only run now, because the list of inputs comes from the loaded form. A refusal still
    // counts as a bad argument and gives status 2, although files have been read by then.
    if (const std::optional<std::string> refusal =
            tarvilo::OutputRefusal(targetBytes, PngSignature, "PNG", inputsOf(files, form)))
        return refuse(QStringLiteral("%1 %2; --render schreibt nur in eine neue Datei oder über "
                                     "ein PNG-Bild.")
                          .arg(quoted(target), QString::fromStdString(*refusal)));
    // Written by the bytes of the name, which QImage::save() would take for text.
    QByteArray png;
    // The PNG is encoded completely in memory first, so drawing and encoding are over before the
    // target is touched. The buffer writes into png, which must outlive it.
    QBuffer buffer(&png);
    RenderPreviews(form, *factor).save(&buffer, "PNG");
    try {
        tarvilo::WriteWholeFile(targetBytes, png.toStdString());
    } catch (const tarvilo::LayoutWriteError& error) {
        complain(withCause(quoted(target) + QStringLiteral(" kann nicht geschrieben werden"),
                           error.cause()));
        return ExitFailure;
    }
    return ExitSuccess;
}
