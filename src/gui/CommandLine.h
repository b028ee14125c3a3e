#pragma once

#include <QStringList>

class QTextStream;

// Exit statuses of the modes without a window.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitBadArguments = 2;

// Runs the mode that the arguments (the program name first) ask for, without any window: --help
// and --version print to out (--help-all, with Qt's own options, prints through Qt to standard
// output and ends the program); --render OUT.png [FILE] draws the two screen previews with the
// layout of FILE (the defaults without it), enlarged by --scale N (1 to 8). Returns ExitSuccess,
// ExitFailure when the picture cannot be written, or ExitBadArguments after a one-line German
// message on err. Needs an application object set up by SetUpApplication().
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);
