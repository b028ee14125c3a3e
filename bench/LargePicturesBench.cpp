// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures at the largest size allowed: nineteen element pictures of 4096 × 4096 pixels at 16
// bits a channel with alpha, small files as a paint program writes a mostly even picture.
// Measures `tarvilo --render` on that folder, run as a process (goals: at most 3 s, peak resident
// set under 400 MiB), and in the window the longest time it leaves a timer of 10 ms unanswered
// while it loads the folder and while it reads it again with F5 (goal: at most 100 ms).
// Run it offscreen: QT_QPA_PLATFORM=offscreen large_pictures_bench [ROUNDS]
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/pictures/PictureCommands.h"
#include "gui/pictures/SkinPictures.h"
#include "gui/pictures/SkinPicturesMenu.h"
#include "layout/SkinElements.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr double RenderGoalSeconds = 3.0;
constexpr long PeakGoalMebibytes = 400;
constexpr qint64 GapGoalMilliseconds = 100;
constexpr int PictureCount = 19;
constexpr const char* WriteOption = "--write-pictures";

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// A 4096 × 4096 picture of 16 bits a channel, even but for a few lines.
bool writeLargePictures(const QString& folder)
{
    QImage picture(4096, 4096, QImage::Format_RGBA64);
    picture.fill(QColor(40, 160, 90, 200));
    for (int y = 0; y < picture.height(); y += 512)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(200, y % 256, 7));
    const QString first = QDir(folder).filePath(QStringLiteral("first.png"));
    QImageWriter writer(first, "png");
    writer.setQuality(0); // the smallest file
    if (!writer.write(picture))
        return false;
    for (int i = 0; i < PictureCount; ++i) {
        const QString name = QString::fromLatin1(tarvilo::SkinElements[std::size_t(i)].Section);
        if (!QFile::copy(first, QDir(folder).filePath(name + QStringLiteral(".png"))))
            return false;
    }
    return QFile::remove(first);
}

// One run of the program: whether it ended with 0, its time and its own peak resident set.
// Started by posix_spawn(), which does not copy this process's memory into the child first, and
// waited for by wait4(), which tells that child's figures alone.
struct Run
{
    bool succeeded = false;
    double seconds = 0;
    long peakMebibytes = 0;
};

Run run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    if (posix_spawn(&child, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    return {.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0,
            .seconds = double(timer.nsecsElapsed()) / 1e9,
            .peakMebibytes = usage.ru_maxrss / 1024};
}

// The longest pause between the ticks of a 10 ms timer while run() runs.
template <typename Run> qint64 longestGap(Run run)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    probe.start();
    last = clock.elapsed();
    run();
    longest = std::max(longest, clock.elapsed() - last);
    return longest;
}

} // namespace

extern char** environ;

int main(int argc, char** argv)
{
    // Called again by itself to write the pictures: a child's peak counts that of the process
    // it was started from, which must therefore never have held a picture that large.
    if (argc == 3 && std::string_view(argv[1]) == WriteOption) {
        QGuiApplication application(argc, argv);
        return writeLargePictures(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    QApplication application(argc, argv);
    SetUpApplication(application);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir folder;
    if (!folder.isValid() ||
        !run({"/proc/self/exe", WriteOption, folder.path().toStdString()}).succeeded)
        return 1;
    std::printf("folder: %d pictures of 4096 x 4096 at 16 bits RGBA, %lld bytes each\n",
                PictureCount,
                QFileInfo(QDir(folder.path()).filePath(QStringLiteral("zoomin.png"))).size());

    std::vector<double> seconds;
    long peak = 0;
    bool rendered = true;
    for (int i = 0; i < rounds; ++i) {
        const Run render = run({TARVILO_BINARY, "--render",
                                folder.filePath(QStringLiteral("out.png")).toStdString(),
                                "--pictures", folder.path().toStdString()});
        rendered = rendered && render.succeeded;
        seconds.push_back(render.seconds);
        peak = std::max(peak, render.peakMebibytes);
    }
    std::ranges::sort(seconds);
    const double median = seconds[seconds.size() / 2];
    std::printf("--render: median %.2f s over %d runs (goal at most %.0f s): %s; peak resident set "
                "%ld MiB (goal under %ld MiB): %s%s\n",
                median, rounds, RenderGoalSeconds, verdict(median <= RenderGoalSeconds), peak,
                PeakGoalMebibytes, verdict(peak < PeakGoalMebibytes),
                rendered ? "" : ", with a failure");

    TForm1 form;
    form.show();
    SkinPictures& pictures = form.skinPictures();
    const qint64 loading = longestGap([&] {
        form.pictureCommands().openFolder(folder.path());
        pictures.waitUntilRead();
    });
    const qint64 reloading = longestGap([&] {
        form.picturesMenu().reload->trigger();
        pictures.waitUntilRead();
    });
    std::printf("window: longest pause of a 10 ms timer while loading the folder %lld ms, while "
                "reading it again (F5) %lld ms (goal at most %lld ms): %s\n",
                loading, reloading, GapGoalMilliseconds,
                verdict(std::max(loading, reloading) <= GapGoalMilliseconds));
    return 0;
}
