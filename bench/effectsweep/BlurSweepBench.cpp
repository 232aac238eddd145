// The blur slider of a bound panel swept from 0 to 100, each step through
// the whole road: paramChanged, the modify-effect command (precondition,
// relay to the peers, redo, undo history), SetParam on the real player
// core's effect, message 1298 and the page's refill of the panel. Beside it
// in the same run, the anchor: a bare QUndoStack::push of a command whose
// redo makes the same SetParam call on a core effect of its own.
// Goals: at most 2 x the anchor, p99 under 16 ms, 101 commands a sweep.
// Run build-bench/bench/effectsweep_bench (on four cores, with taskset).
#include "common/BenchWidgetApp.h"
#include "common/BenchStats.h"

#include "../../orvanedll/effects/panels/tests/SliderPanelsTestSupport.h"

#include "interfaces/IOrvaneEffectInstance.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSweeps = 5;

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// The fixture of the panel suites, set up and torn down by hand.
struct Sweep : SliderPanelsTest::SliderPanelTest
{
    void TestBody() override {}
};

class SetBlurCommand : public QUndoCommand
{
public:
    SetBlurCommand(IOrvaneEffectInstance *effect, float value) : m_effect(effect), m_value(value) {}
    void redo() override { set(m_value); }
    void undo() override { set(0); }

private:
    void set(float value)
    {
        const std::wstring text = QString::number(value).toStdWString();
        m_effect->SetParam(L"sampleSpeed", 0, text.c_str());
    }
    IOrvaneEffectInstance *m_effect;
    float m_value;
};

int relayedModifies(OvRecordingStationNetwork &network)
{
    const int count = int(std::count_if(network.sent.begin(), network.sent.end(),
                                        [](const auto &sent) { return sent.typeId == 522; }));
    network.sent.clear();
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    Sweep page;
    page.SetUp();
    if (!page.player || testing::Test::HasFatalFailure()) {
        std::fprintf(stderr, "no player core or page\n");
        return 1;
    }
    page.clipWith(18);
    OvEffectPanelBody *body = page.frameOf(18)->body();
    auto *slider = qobject_cast<QAbstractSlider *>(SliderPanelsTest::control(body, "slider_sampleSpeed"));
    auto *twin = qobject_cast<QSpinBox *>(SliderPanelsTest::control(body, "spin_sampleSpeed"));
    if (!slider || !twin) {
        std::fprintf(stderr, "no blur panel\n");
        return 1;
    }

    std::vector<double> ours;
    std::vector<int> commands;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        slider->setValue(100);
        for (int turn = 0; turn < 50 && twin->value() != 100; ++turn)
            QCoreApplication::processEvents();
        page.network.sent.clear();
        for (int value = 0; value <= 100; ++value) {
            const auto start = Clock::now();
            slider->setValue(value);
            // The step ends when the refilled panel shows it on the twin.
            for (int turn = 0; turn < 1000 && twin->value() != value; ++turn)
                QCoreApplication::processEvents();
            ours.push_back(benchMsSince(start));
        }
        commands.push_back(relayedModifies(page.network));
    }

    IOrvaneEffectInstance *effect = nullptr;
    if (FAILED(page.player->CreateEffectInstance(L"Blur", &effect)) || !effect) {
        std::fprintf(stderr, "no core effect for the anchor\n");
        return 1;
    }
    std::vector<double> anchor;
    {
        QUndoStack stack;
        stack.setUndoLimit(20);
        for (int sweep = 0; sweep < kSweeps; ++sweep)
            for (int value = 0; value <= 100; ++value) {
                const auto start = Clock::now();
                stack.push(new SetBlurCommand(effect, float(value) / 10.0f));
                anchor.push_back(benchMsSince(start));
            }
    }
    page.player->RemoveEffectInstance(effect);
    effect->Release();

    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms)", "ours", "anchor", "ratio", "goal");
    printBenchRow("blur step, p50 (of 505)", percentile(ours, 0.5), percentile(anchor, 0.5), "<= 2x");
    printBenchRow("blur step, p99 (of 505)", percentile(ours, 0.99), percentile(anchor, 0.99), "< 16 ms");
    std::printf("%-44s %10.0f %10d %7s  %s\n", "modify commands per 0..100 sweep (median)",
                BenchStats::median(std::vector<double>(commands.begin(), commands.end())), 101, "-", "101");
    page.TearDown();
    return 0;
}
