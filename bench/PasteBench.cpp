// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes nineteen rows that put every stored element on the same spot into the element table of
// the window, then undoes and redoes the step, and prints the processor time of each, the
// findings, tooltips and table worked out anew included. Each step is timed Rounds times and the
// median printed. Run it offscreen: QT_QPA_PLATFORM=offscreen paste_bench
#include "app/ApplicationSetup.h"
#include "gui/Unit1.h"
#include "gui/overview/ElementTable.h"
#include "gui/overview/LayoutOverview.h"
#include "layout/SkinElements.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Rounds = 9;

double processorMilliseconds(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    QApplication::processEvents();
    return 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
}

double median(std::vector<double> figures)
{
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    TForm1 form;
    form.show();
    form.overview().showTableAction()->trigger();
    QApplication::processEvents();
    QString overlapping;
    for (const tarvilo::TSkinElement* stored : tarvilo::FileOrder())
        overlapping +=
            QString::fromLatin1(stored->Section) + QStringLiteral("\t100\t100\t10\t10\n");
    std::vector<double> paste, undo, redo;
    for (int round = 0; round < Rounds; ++round) {
        paste.push_back(
            processorMilliseconds([&] { form.overview().table().pasteText(overlapping); }));
        undo.push_back(processorMilliseconds([&] { form.undoAction->trigger(); }));
        redo.push_back(processorMilliseconds([&] { form.redoAction->trigger(); }));
        form.undoAction->trigger();
    }
    std::printf("paste of 19 overlapping rows: %6.1f ms processor time (median of %d)\n",
                median(paste), Rounds);
    std::printf("undo of it:                   %6.1f ms\n", median(undo));
    std::printf("redo of it:                   %6.1f ms\n", median(redo));
    return 0;
}
