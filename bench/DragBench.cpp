// Drags zoomin (48 × 35) across the map screen and back in 1,000 pointer steps through the main
// window, as the mouse would, and prints the time per step, painting included. Run it offscreen:
// QT_QPA_PLATFORM=offscreen drag_bench
#include "gui/ApplicationSetup.h"
#include "gui/PreviewControls.h"
#include "gui/Unit1.h"
#include "widgets/BiControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

namespace {

constexpr int Steps = 1000;
constexpr double GoalMilliseconds = 2.0;

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    QWindow* window = form.windowHandle();
    const QWidget* zoomin = form.previews().widget(tarvilo::PreviewControl::btn_zoomin);
    const QPoint start = zoomin->mapTo(&form, zoomin->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    int moves = 0;
    QObject::connect(&form.previews(), &PreviewControls::rectChanged, [&moves] { ++moves; });

    // Left across the screen and back, one to three pixels a step, so that it passes the other
    // elements' edges and snaps on the way.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Steps; ++i) {
        const int phase = i % 200;
        const int dx = phase < 100 ? -2 * phase : -2 * (200 - phase);
        QTest::mouseMove(window, start + QPoint(dx - (i % 3), (i % 7) - 3));
        QCoreApplication::sendPostedEvents();
    }
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    QTest::mouseRelease(window, Qt::LeftButton, {}, start);

    const double perStep = milliseconds / Steps;
    std::printf("drag steps %d, the element moved in %d, total %.1f ms, per step %.3f ms (goal "
                "under %.1f ms): %s\n",
                Steps, moves, milliseconds, perStep, GoalMilliseconds,
                perStep < GoalMilliseconds ? "met" : "MISSED");
    return 0;
}
