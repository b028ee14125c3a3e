// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayGuard.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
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
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(held.file.constData(), held.line,
                                         held.function.constData(), held.category.constData());
        previousHandler(held.type, context, held.text);
    }
    heldMessages.clear();
}

const char* DisplayGuard::message()
{
    return "Tarvilo kann kein Fenster öffnen, weil keine grafische Anzeige erreichbar ist "
           "(DISPLAY oder WAYLAND_DISPLAY).";
}

void DisplayGuard::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message());
        std::fflush(stderr);
        // The application object is half built; none of it may run any more.
        std::_Exit(1);
    }
    heldMessages.push_back(
        {type, context.file, context.line, context.function, context.category, text});
}
