// SPDX-License-Identifier: GPL-3.0-or-later
// Drags zoomin (48 × 35) across the map screen and back in 1,000 pointer steps through the main
// window, as the mouse would, and prints the time per step, painting included, at the zoom factor
// given (1 to 4, 1 without). With "all", every element is first placed in a block in the middle
// of the screens and selected, so that the drag moves all twenty together. With "pictures",
// every element shows a skin picture of its size and a screenshot lies under each screen.
// Run it offscreen: QT_QPA_PLATFORM=offscreen drag_bench [FACTOR] [all] [pictures]
#include "SkinPictureFiles.h"
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/form/PreviewControls.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/preview/PreviewZoom.h"
#include "gui/selection/ElementSelection.h"
#include "widgets/BiControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int Steps = 1000;
// At 100 %; at 400 % a step may take twice as long, for sixteen times the pixels.
constexpr double GoalMilliseconds = 2.0;
constexpr double ZoomedGoalMilliseconds = 4.0;

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    const int factor = argc > 1 ? std::atoi(argv[1]) : 1;
    const auto given = [argc, argv](const char* word) {
        return std::any_of(argv + std::min(argc, 2), argv + argc, [word](const char* argument) {
            return std::strcmp(argument, word) == 0;
        });
    };
    const bool all = given("all");
    const bool pictures = given("pictures");
    TForm1 form;
    QTemporaryDir folder;
    if (pictures) {
        const QString screenshot = folder.filePath(QStringLiteral("screen.png"));
        if (!WriteElementPictures(folder.path()) ||
            !PatternPicture(QSize(480, 640)).save(screenshot))
            return 1;
        form.skinPictures().choose(
            {.folder = folder.path(), .mapPicture = screenshot, .schematicPicture = screenshot});
        if (!form.skinPictures().waitUntilRead().isEmpty())
            return 1;
    }
    form.zoom().setFactor(factor);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    // Once shown: the window starts with nothing selected.
    if (all) {
        std::vector<const tarvilo::TSkinElement*> elements;
        for (const tarvilo::TSkinElement& element : tarvilo::SkinElements) {
            const auto i = static_cast<std::int32_t>(elements.size());
            tarvilo::ApplyRect(
                form.previews(), element,
                {.Width = 16, .Height = 16, .Left = 70 + i % 5 * 20, .Top = 90 + i / 5 * 30});
            elements.push_back(&element);
        }
        form.selection().select(elements, nullptr, false);
    }

    QWindow* window = form.windowHandle();
    QWidget* zoomin = form.previews().widget(tarvilo::PreviewControl::btn_zoomin);
    // On a screen too small for the zoomed window the page scrolls to the element.
    if (auto* scroller = qobject_cast<QScrollArea*>(form.centralWidget())) {
        scroller->ensureWidgetVisible(zoomin, 0, 0);
        QCoreApplication::sendPostedEvents();
    }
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
        QTest::mouseMove(window, start + QPoint(dx - (i % 3), (i % 7) - 3) * form.zoom().factor());
        QCoreApplication::sendPostedEvents();
    }
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    QTest::mouseRelease(window, Qt::LeftButton, {}, start);

    const double perStep = milliseconds / Steps;
    const double goal = form.zoom().factor() == 1 ? GoalMilliseconds : ZoomedGoalMilliseconds;
    std::printf("zoom %d %%, %s%s: drag steps %d, controls moved %d times, total %.1f ms, per step "
                "%.3f ms (goal under %.1f ms): %s\n",
                form.zoom().factor() * 100, all ? "all 20 elements" : "zoomin alone",
                pictures ? ", skin pictures" : "", Steps, moves, milliseconds, perStep, goal,
                perStep < goal ? "met" : "MISSED");
    return 0;
}
