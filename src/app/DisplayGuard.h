// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// While it lives, a failure of Qt to reach a display ends the program with one German sentence
// on standard error and exit status 1 instead of Qt's abort; meant to wrap the construction of
// the application object. Other messages are held back meanwhile, so that a failure shows the
// sentence alone, and passed on or dropped when the guard ends.
class DisplayGuard
{
public:
    enum class HeldMessages { PassOn, Drop };

    explicit DisplayGuard(HeldMessages held);
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // The sentence shown when there is no display.
    static const char* message();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
};
