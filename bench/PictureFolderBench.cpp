// SPDX-License-Identifier: GPL-3.0-or-later
// Times loading a folder of skin pictures, one of each element's default size as <section>.png,
// as "Bilder aus Ordner …" does (goal: under 50 ms), and refusing a PNG of a few kilobytes that
// claims 30,000 × 30,000 pixels (goal: under 1 s, memory not growing by what such a picture would
// take). Prints the median of the rounds and the growth of the largest resident set.
// Run it offscreen: QT_QPA_PLATFORM=offscreen picture_folder_bench [ROUNDS]
#include "SkinPictureFiles.h"
#include "app/ApplicationSetup.h"
#include "gui/pictures/PictureFile.h"
#include "gui/pictures/SkinPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr double FolderGoalMilliseconds = 50.0;
constexpr double RefusalGoalMilliseconds = 1000.0;

long maxResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <typename Run> double medianMilliseconds(int rounds, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    QTemporaryDir folder;
    if (!folder.isValid() || !WriteElementPictures(folder.path()))
        return 1;

    SkinPictures pictures;
    int failures = 0;
    const double load = medianMilliseconds(rounds, [&] {
        pictures.loadFolder(folder.path());
        failures += int(pictures.waitUntilRead().size());
    });
    std::printf("folder of %zu pictures: load median %.2f ms over %d rounds (goal under %.0f ms): "
                "%s%s\n",
                tarvilo::SkinElementCount, load, rounds, FolderGoalMilliseconds,
                verdict(load < FolderGoalMilliseconds && failures == 0),
                failures == 0 ? "" : ", with errors");

    const QString huge = folder.filePath(QStringLiteral("huge.png"));
    QFile file(huge);
    if (!file.open(QIODevice::WriteOnly) || file.write(PngClaiming(QSize(30000, 30000))) < 0)
        return 1;
    file.close();
    const long before = maxResidentKilobytes();
    bool refused = true;
    const double refusal = medianMilliseconds(rounds, [&] {
        refused = refused &&
                  ReadPicture(huge, PictureUse::Element).error.contains(QStringLiteral("zu groß"));
    });
    const long growth = maxResidentKilobytes() - before;
    // Decoded, the picture would take 30,000² × 4 bytes, some 3.4 GB.
    std::printf("30000 x 30000 PNG of %lld bytes: refused in median %.3f ms (goal under %.0f ms), "
                "largest resident set grew by %ld kB: %s\n",
                file.size(), refusal, RefusalGoalMilliseconds, growth,
                verdict(refused && refusal < RefusalGoalMilliseconds && growth < 64 * 1024));
    return 0;
}
