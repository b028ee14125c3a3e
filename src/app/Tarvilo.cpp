// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: without arguments it opens the main window, and with one file name the
// window with that layout loaded; options ask for one of the modes without a window (see
// RunCommandLine).

#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/ProgramArguments.h"
#include "gui/Unit1.h"
#include "gui/files/DroppedPath.h"
#include "gui/pictures/PictureCommands.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/project/ProjectCommands.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <optional>

int main(int argc, char* argv[])
{
    const auto arguments = [&argc, &argv] { return ProgramArguments(argc, argv); };
    const std::optional<WindowStart> start = WindowStartFor(arguments());
    // The modes without a window must work without a display and print only their own output.
    const bool windowless = !start;
    if (windowless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A picture of --render is the same whatever the desktop's scaling: drawn at a device
        // pixel ratio of 1, with the fonts as they are rendered there.
        for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
            qunsetenv(scaling);
    }
    std::optional<DisplayGuard> guard(std::in_place, windowless
                                                         ? DisplayGuard::HeldMessages::Drop
                                                         : DisplayGuard::HeldMessages::PassOn);
    QApplication application(argc, argv);
    guard.reset();
    SetUpApplication(application);

    if (windowless) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        // Without the options that QApplication took out of argv.
        return RunCommandLine(arguments(), out, err);
    }
    TForm1 form;
    Form1 = &form;
    const bool project = IsProjectFileName(start->layoutFile);
    if (!start->layoutFile.isEmpty() && !project)
        form.openLayoutFile(start->layoutFile);
    form.zoom().setFactor(start->zoom.value_or(1));
    form.show();
    // After the window is shown, which is where a file that cannot be read is told; options given
    // beside a project take precedence over it.
    QTimer::singleShot(0, &form, [&form, &start, project] {
        if (project && form.projects().open(start->layoutFile) && start->zoom)
            form.zoom().setFactor(*start->zoom);
        form.pictureCommands().choose(start->pictures);
    });
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
