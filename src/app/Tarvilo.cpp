// The program entry: without arguments it opens the main window; any argument asks for one of
// the modes without a window (see RunCommandLine).

#include "gui/ApplicationSetup.h"
#include "gui/CommandLine.h"
#include "gui/DisplayGuard.h"
#include "gui/Unit1.h"

#include <QApplication>
#include <QTextStream>
#include <optional>

int main(int argc, char* argv[])
{
    if (argc > 1) {
        // These modes must work without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        SetUpApplication(application);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return RunCommandLine(QApplication::arguments(), out, err);
    }

    std::optional<DisplayGuard> guard(std::in_place);
    QApplication application(argc, argv);
    guard.reset();
    SetUpApplication(application);

    TForm1 form;
    Form1 = &form;
    form.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
