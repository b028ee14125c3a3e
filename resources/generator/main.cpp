// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: rasterises one SVG drawing into a PNG file.
//
//   tarvilo_picture_generator [--colours N] [--size N] input.svg output.png
//
// A drawing whose root element carries shape-rendering="crispEdges" is painted without
// antialiasing. With --colours the picture is stored as a palette image of at most N colours;
// with --size it is scaled so that its longer side is N pixels. What the drawing leaves
// uncovered stays transparent.

#include "AliasedPaintDevice.h"
#include "ColourReduction.h"
#include "PngWriter.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "tarvilo_picture_generator: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

bool wantsCrispEdges(const QString& svgPath)
{
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.attributes().value(QLatin1StringView("shape-rendering")) ==
                   QLatin1StringView("crispEdges");
    }
    return false;
}

QImage render(const QString& svgPath, int longerSide)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        fail(QStringLiteral("cannot read %1").arg(svgPath));
    QSize size = renderer.defaultSize();
    if (longerSide > 0)
        size.scale(longerSide, longerSide, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (wantsCrispEdges(svgPath)) {
        AliasedPaintDevice device(image);
        QPainter painter(&device);
        renderer.render(&painter);
    } else {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption colours(
        QStringLiteral("colours"), QStringLiteral("Store as a palette image of at most N colours."),
        QStringLiteral("N"));
    parser.addOption(colours);
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Scale so that the longer side is N pixels."),
                                  QStringLiteral("N"));
    parser.addOption(size);
    parser.addPositionalArgument(QStringLiteral("input"), QStringLiteral("SVG drawing"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("PNG file to write"));
    parser.process(app);
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2)
        parser.showHelp(EXIT_FAILURE);

    QImage image = render(paths[0], parser.isSet(size) ? parser.value(size).toInt() : 0);
    if (parser.isSet(colours)) {
        image = reduceColours(image, parser.value(colours).toInt());
        if (image.isNull())
            fail(QStringLiteral("--colours takes a number from 1 to 256"));
    }
    if (!writePng(image, paths[1]))
        fail(QStringLiteral("cannot write %1").arg(paths[1]));
    return EXIT_SUCCESS;
}
