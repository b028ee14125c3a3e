/*
 * Turns a command line into one run without a window: it prints help or version, or renders both
 * previews into a PNG file. The checks go from cheap to costly, so that a form is built only once
 * the options, the number of files and the scale have passed. Refused arguments go through one
 * lambda that writes to err and yields the exit status, which the caller hands on.
 */
#include "gui/CommandLine.h"

#include "gui/PreviewControls.h"
#include "gui/RenderPreviews.h"
#include "gui/Unit1.h"
#include "layout/LayoutFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tarvilo bearbeitet Skin-Layouts für den Mobile Navigator|4. Ohne "
                       "Argumente öffnet es sein Fenster."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption render(
        QStringLiteral("render"),
        QStringLiteral("Zeichnet die beiden Bildschirmvorschauen, links die schematische und "
                       "rechts die Kartenansicht, ohne Fenster in die PNG-Datei <Bild>."),
        QStringLiteral("Bild"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Vergrößert das Bild von --render um den Faktor <N> (1 bis %1) mit "
                       "scharfen Pixeln.")
            .arg(MaxRenderScale),
        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({render, scale});
    parser.addPositionalArgument(
        QStringLiteral("Datei"),
        QStringLiteral("Layout-Datei für --render, geladen wie mit „Öffnen“; ohne sie gelten "
                       "die eingebauten Vorgaben."),
        QStringLiteral("[Datei]"));

    const auto refuse = [&err](const QString& message) {
        err << QCoreApplication::applicationName() << ": " << message << Qt::endl;
        return ExitBadArguments;
    };
    // parse() only reports an error, where process() would print it and end the program itself,
    // past err and ExitBadArguments.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // addHelpOption() registers help-all as well but returns only the option for help, so this one
    // is asked for by name.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments); // prints the help with Qt's own options and exits with 0
    if (parser.isSet(help)) {
        out << parser.helpText();
        return ExitSuccess;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << Qt::endl;
        return ExitSuccess;
    }
    const QStringList files = parser.positionalArguments();
    // Asked only after help and version, which have to work without --render.
    if (!parser.isSet(render))
        return refuse(QStringLiteral("Ohne --render nimmt Tarvilo keine Argumente an."));
    if (files.size() > 1)
        return refuse(
            QStringLiteral("--render nimmt nur eine Layout-Datei, nicht %1.").arg(files.size()));
    bool isNumber = false;
    // Without --scale this reads the default "1"; "2.5" or "abc" leaves isNumber false and is
    // refused below.
    const int factor = parser.value(scale).toInt(&isNumber);
    if (!isNumber || factor < 1 || factor > MaxRenderScale)
        return refuse(QStringLiteral("--scale erwartet eine ganze Zahl von 1 bis %1, nicht „%2“.")
                          .arg(MaxRenderScale)
                          .arg(parser.value(scale)));

    // Never shown: its constructor alone builds the panels and controls that the layout is read
    // into.
    TForm1 form;
    if (!files.isEmpty())
        tarvilo::ReadLayoutFile(QFile::encodeName(files.front()).toStdString(), form.previews());
    const QString target = parser.value(render);
    // The format is given outright, so the target's suffix does not choose it: "bild.jpg" would
    // hold PNG data too.
    if (!RenderPreviews(form, factor).save(target, "PNG")) {
        err << QCoreApplication::applicationName() << ": "
            << QStringLiteral("%1 kann nicht geschrieben werden.").arg(target) << Qt::endl;
        return ExitFailure;
    }
    return ExitSuccess;
}
