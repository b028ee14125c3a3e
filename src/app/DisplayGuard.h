// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// While it lives, a failure of Qt to reach a display ends the program with one German sentence
// on standard error and exit status 1 instead of Qt's abort; meant to wrap the construction of
// the application object. Where QT_QPA_PLATFORM names a platform whose plugin is not installed,
// the sentence names that plugin and the Debian package that brings it. Other messages are held
// back meanwhile, so that a failure shows the sentence alone, and passed on or dropped when the
// guard ends; only where QT_QPA_PLATFORM asked for a platform by name, Qt's own messages and
// reason follow the sentence.
class DisplayGuard
{
public:
    enum class HeldMessages { PassOn, Drop };

    explicit DisplayGuard(HeldMessages held);
    ~DisplayGuard();

    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // The sentence shown when there is no display and no plugin is missing.
    static const char* message();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
};
