// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/RenderPreviews.h"
#include "gui/Unit1.h"
#include "gui/files/FileNameBytes.h"
#include "gui/preview/PreviewZoom.h"
#include "layout/Screens.h"
#include "layout/WriteErrorCause.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

// The program's own options and the parser that knows them.
struct Options
{
    Options();

    QCommandLineParser parser;
    const QCommandLineOption help;
    const QCommandLineOption version;
    const QCommandLineOption render;
    const QCommandLineOption scale;
    const QCommandLineOption zoom;
};

// The whole number from 1 to highest that text is, or nothing.
std::optional<int> factorIn(const QString& text, int highest)
{
    bool isNumber = false;
    const int factor = text.toInt(&isNumber);
    if (!isNumber || factor < 1 || factor > highest)
        return std::nullopt;
    return factor;
}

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
           QStringLiteral("N"), QStringLiteral("1"))
{
    parser.setApplicationDescription(
        QStringLiteral("Tarvilo bearbeitet Skin-Layouts für den Mobile Navigator|4. Ohne "
                       "Optionen öffnet es sein Fenster, mit der Layout-Datei geladen wie mit "
                       "„Öffnen“."));
    parser.addOptions({render, scale, zoom});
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
    static const QRegularExpression quotes(QStringLiteral("'([^']*)'"));
    return message.replace(quotes, QStringLiteral("„\\1“"));
}

// Writes the bytes into the file of those name bytes, created or emptied first; returns why that
// failed, or no error.
std::error_code writeFile(const QByteArray& name, const QByteArray& bytes)
{
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        return {errno, std::generic_category()};
    std::error_code error;
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t written =
            ::write(file, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written >= 0)
            done += written;
        else if (errno != EINTR)
            error.assign(errno, std::generic_category());
    }
    if (::close(file) != 0 && !error)
        error.assign(errno, std::generic_category());
    return error;
}

} // namespace

std::optional<WindowStart> WindowStartFor(const QStringList& arguments)
{
    Options options;
    QCommandLineParser& parser = options.parser;
    const auto windowOption = [](const QString& name) { return name == u"zoom"; };
    if (!parser.parse(arguments) || !std::ranges::all_of(parser.optionNames(), windowOption))
        return std::nullopt;
    const QStringList files = parser.positionalArguments();
    const std::optional<int> zoom = factorIn(parser.value(options.zoom), PreviewZoom::MaxFactor);
    if (files.size() > 1 || !zoom)
        return std::nullopt;
    return WindowStart{files.value(0), *zoom};
}

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    Options options;
    QCommandLineParser& parser = options.parser;
    const auto complain = [&err](const QString& message) {
        err << QCoreApplication::applicationName() << ": " << message << Qt::endl;
    };
    const auto refuse = [&complain](const QString& message) {
        complain(message);
        return ExitBadArguments;
    };
    if (!parser.parse(arguments))
        return refuse(withOwnQuotes(parser.errorText()));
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
    if (!factorIn(parser.value(options.zoom), PreviewZoom::MaxFactor))
        return refuse(QStringLiteral("--zoom erwartet eine ganze Zahl von 1 bis %1, nicht „%2“.")
                          .arg(PreviewZoom::MaxFactor)
                          .arg(parser.value(options.zoom)));
    const QStringList files = parser.positionalArguments();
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
    if (target.isEmpty())
        return refuse(QStringLiteral("Nach --render fehlt der Name der PNG-Datei."));

    TForm1 form;
    // A script must tell a picture of the file from one of a file that is not there, so the rule
    // of "Öffnen", which reads such a file as all zeros, does not hold here.
    if (!files.isEmpty()) {
        if (const tarvilo::LayoutRead read = form.openLayoutFile(files.front()); !read.readable) {
            complain(QStringLiteral("%1 kann nicht gelesen werden: %2.")
                         .arg(quoted(files.front()), QString::fromUtf8(read.cause)));
            return ExitFailure;
        }
    }
    // Written by the bytes of the name, which QImage::save() would take for text.
    QByteArray png;
    QBuffer buffer(&png);
    RenderPreviews(form, *factor).save(&buffer, "PNG");
    if (const std::error_code error = writeFile(FileNameBytes(target), png)) {
        complain(QStringLiteral("%1 kann nicht geschrieben werden: %2.")
                     .arg(quoted(target), QString::fromUtf8(tarvilo::WriteErrorCause(error))));
        return ExitFailure;
    }
    return ExitSuccess;
}
