// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayGuard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
bool passOnHeld = true;

// The Debian 12 packages that bring Qt's platform plugins, by the plugins' names.
constexpr std::array<std::pair<const char*, const char*>, 10> PluginPackages{{
    {"wayland", "qt6-wayland"},
    {"wayland-egl", "qt6-wayland"},
    {"vnc", "qt6-qpa-plugins"},
    {"eglfs", "libqt6opengl6"},
    {"minimalegl", "libqt6opengl6"},
    {"xcb", "libqt6gui6"},
    {"linuxfb", "libqt6gui6"},
    {"minimal", "libqt6gui6"},
    {"offscreen", "libqt6gui6"},
    {"vkkhrdisplay", "libqt6gui6"},
}};

// The names of the platform plugins in the folders where Qt looks for them.
QStringList installedPlatforms()
{
    QStringList folders;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    QStringList names;
    for (const QString& folder : folders) {
        const QDir plugins(folder);
        for (const QString& file : plugins.entryList(QDir::Files)) {
            const QJsonObject about = QPluginLoader(plugins.filePath(file)).metaData();
            for (const QJsonValue key :
                 about.value(u"MetaData").toObject().value(u"Keys").toArray())
                names << key.toString().toLower();
        }
    }
    return names;
}

// The first of the platforms that QT_QPA_PLATFORM asks for whose plugin is not installed.
std::optional<QString> missingPlatform()
{
    const QString wanted = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (wanted.isEmpty())
        return std::nullopt;
    const QStringList installed = installedPlatforms();
    // Each entry is a name, perhaps followed by options after a colon.
    for (const QString& entry : wanted.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed().toLower();
        if (!name.isEmpty() && !installed.contains(name))
            return name;
    }
    return std::nullopt;
}

QString missingPluginMessage(const QString& platform)
{
    QString message =
        QStringLiteral("Tarvilo kann kein Fenster öffnen, weil das Qt-Plattform-Plugin "
                       "„%1“ fehlt, das QT_QPA_PLATFORM verlangt")
            .arg(platform);
    for (const auto& [name, package] : PluginPackages) {
        if (platform == QLatin1StringView(name))
            return message + QStringLiteral("; es kommt mit dem Debian-Paket %1.")
                                 .arg(QLatin1StringView(package));
    }
    return message + u'.';
}

void passOn(const HeldMessage& held)
{
    const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                     held.category.constData());
    previousHandler(held.type, context, held.text);
}

} // namespace

DisplayGuard::DisplayGuard(HeldMessages held)
{
    passOnHeld = held == HeldMessages::PassOn;
    previousHandler = qInstallMessageHandler(&DisplayGuard::handle);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    if (!passOnHeld)
        heldMessages.clear();
    for (const HeldMessage& held : heldMessages)
        passOn(held);
    heldMessages.clear();
}

const char* DisplayGuard::message()
{
    return "Tarvilo kann kein Fenster öffnen, weil keine grafische Anzeige erreichbar ist "
           "(DISPLAY oder WAYLAND_DISPLAY).";
}

void DisplayGuard::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const std::optional<QString> missing = missingPlatform();
    std::fprintf(stderr, "%s\n", missing ? qPrintable(missingPluginMessage(*missing)) : message());
    std::fflush(stderr);
    // A platform asked for by name did not start: Qt's own reason follows, as a warning, since a
    // fatal message would abort.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        heldMessages.push_back(
            {QtWarningMsg, context.file, context.line, context.function, context.category, text});
        for (const HeldMessage& held : heldMessages)
            passOn(held);
    }
    // The application object is half built; none of it may run any more.
    std::_Exit(1);
}
