// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the layout's undo history per step: each kind of step is recorded StepLimit times
// into an empty history, and the growth of the heap in use (malloc's count, which includes Qt's
// own allocations) is divided by the number of steps the history keeps. Recording twice as many
// shows that the history stops growing at its limit. Run: build/bin/undo_bench

#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "layout/SkinElements.h"

#include <array>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

// The layout without any window: one rectangle per control.
class Rects final : public tarvilo::ControlRects
{
public:
    tarvilo::TElementRect rect(tarvilo::PreviewControl control) const override
    {
        return m_rects[tarvilo::ControlIndex(control)];
    }
    void setRect(tarvilo::PreviewControl control, const tarvilo::TElementRect& rect) override
    {
        m_rects[tarvilo::ControlIndex(control)] = rect;
    }

private:
    std::array<tarvilo::TElementRect, tarvilo::PreviewControlCount> m_rects{};
};

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

const tarvilo::TSkinElement& element(std::string_view section)
{
    return *tarvilo::FindBySection(section);
}

// Records steps steps, the i-th by step(history, controls, i), and prints the heap's growth per
// step.
void measure(const char* kind, int steps,
             const std::function<void(LayoutHistory&, Rects&, int)>& step)
{
    Rects controls;
    LayoutHistory history(controls);
    const std::size_t before = heapInUse();
    for (int i = 1; i <= steps; ++i)
        step(history, controls, i);
    const auto grown = static_cast<double>(heapInUse()) - static_cast<double>(before);
    const int kept = history.stack().count();
    std::printf("%-48s %5d recorded %5d kept %9.0f bytes %7.1f per step kept\n", kind, steps, kept,
                grown, grown / kept);
}

void applyToZoomin(LayoutHistory& history, Rects& controls, int i)
{
    history.record(ApplyValuesStep("zoomin"), [&] {
        tarvilo::ApplyRect(controls, element("zoomin"), {48, 35, i, 34});
    });
}

} // namespace

int main()
{
    const int limit = LayoutHistory::StepLimit;
    measure("apply, one control (zoomin)", limit, applyToZoomin);
    measure("apply, one control, twice the limit", 2 * limit, applyToZoomin);
    measure("apply, a pair (distance)", limit, [](LayoutHistory& history, Rects& controls, int i) {
        history.record(ApplyValuesStep("distance"), [&] {
            tarvilo::ApplyRect(controls, element("distance"), {57, 38, i, 248});
        });
    });
    measure(
        "gesture, one control (zoomin)", limit, [](LayoutHistory& history, Rects& controls, int i) {
            const tarvilo::TElementRect after{48, 35, i, 34};
            const tarvilo::TElementRect before = tarvilo::CurrentRect(controls, element("zoomin"));
            tarvilo::ApplyRect(controls, element("zoomin"), after);
            history.recordGesture(element("zoomin"), before, after);
        });
    // Every element changes in every step: all 25 controls are recorded.
    measure("reset all or open, all 25 controls", limit,
            [](LayoutHistory& history, Rects& controls, int i) {
                history.record(ResetAllStep(), [&] {
                    for (const tarvilo::TSkinElement& each : tarvilo::SkinElements)
                        tarvilo::ApplyRect(controls, each, {i, i, i, i});
                });
            });
    // One burst: every nudge merges into the first step.
    const auto start = NudgeCommand::Clock::now();
    measure("nudges of one burst", limit, [start](LayoutHistory& history, Rects& controls, int i) {
        const tarvilo::TElementRect before = tarvilo::CurrentRect(controls, element("zoomin"));
        const tarvilo::TElementRect after{48, 35, i, 34};
        tarvilo::ApplyRect(controls, element("zoomin"), after);
        history.recordNudge(element("zoomin"), before, after, start + std::chrono::milliseconds(i));
    });
}
