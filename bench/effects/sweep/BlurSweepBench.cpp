// The blur slider of a bound panel swept from 0 to 100, each step through
// the whole road and no further: paramChanged, the modify-effect command
// (precondition, relay to the peers, redo, undo history), SetParam on the
// real player core's effect, message 1298 delivered (the step hands on the
// 1298 messages it posted, and nothing else the loop holds) and the page's
// refill of the panel, which shows on the twin spin box. Beside it in the
// same run, the anchor: a bare QUndoStack::push of a command whose redo
// makes the same SetParam call on the same core effect. Neither side
// paints: the page's repaint is left to the event loop between sweeps.
// The anchor's parts (the push of a command that does nothing, the
// SetParam call alone) and ours split at the posted 1298 are printed too,
// with the twin spin box's setValue alone: the least any refill showing
// the step costs.
// The operator's figure follows: each step ending with the panel painted
// again, beside the same step on a bare slider wired straight to the same
// SetParam call with the same panel painted again.
// Goals: at most 2 x the anchor, p99 under 16 ms, 101 commands a sweep;
// the painted step at most 2 x the bare slider's painted step.
// Run build-bench/bench/effects_sweep_bench (OV_BENCH_SWEEPS sweeps, 5).
#include "common/BenchWidgetApp.h"
#include "common/BenchStats.h"

#include "../../orvanedll/effects/panels/tests/SliderPanelsTestSupport.h"

#include "interfaces/IOrvaneEffectInstance.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The message that the effect of a file changed; the page refills its
// panel on it.
constexpr int effectModified = 1298;
const int kSweeps = qEnvironmentVariableIntValue("OV_BENCH_SWEEPS") > 0 ? qEnvironmentVariableIntValue("OV_BENCH_SWEEPS") : 5;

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

    static void set(IOrvaneEffectInstance *effect, float value)
    {
        const std::wstring text = QString::number(value).toStdWString();
        effect->SetParam(L"sampleSpeed", 0, text.c_str());
    }

private:
    void set(float value) { set(m_effect, value); }
    IOrvaneEffectInstance *m_effect;
    float m_value;
};

class EmptyCommand : public QUndoCommand
{
public:
    void redo() override {}
    void undo() override {}
};

template <typename Step>
std::vector<double> timedSweeps(int sweeps, Step step)
{
    std::vector<double> times;
    for (int sweep = 0; sweep < sweeps; ++sweep)
        for (int value = 0; value <= 100; ++value) {
            const auto start = Clock::now();
            step(value);
            times.push_back(benchMsSince(start));
        }
    return times;
}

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
    OvProgramFileItem *clip = page.clipWith(18);
    OvRenderEffectObj *blur = clip && clip->renderRect() ? clip->renderRect()->renderEffectObj(E_RenderEffectType(18)) : nullptr;
    IOrvaneEffectInstance *effect = blur ? blur->effCore() : nullptr;
    if (!effect) {
        std::fprintf(stderr, "no core effect on the clip\n");
        return 1;
    }
    OvEffectPanelBody *body = page.frameOf(18)->body();
    auto *slider = qobject_cast<QAbstractSlider *>(SliderPanelsTest::control(body, "slider_sampleSpeed"));
    auto *twin = qobject_cast<QSpinBox *>(SliderPanelsTest::control(body, "spin_sampleSpeed"));
    if (!slider || !twin) {
        std::fprintf(stderr, "no blur panel\n");
        return 1;
    }

    std::vector<double> ours;
    std::vector<double> untilPosted;
    std::vector<int> commands;
    int unshown = 0;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        slider->setValue(100);
        for (int turn = 0; turn < 50 && twin->value() != 100; ++turn)
            QCoreApplication::processEvents();
        page.network.sent.clear();
        for (int value = 0; value <= 100; ++value) {
            const auto start = Clock::now();
            slider->setValue(value);
            untilPosted.push_back(benchMsSince(start));
            QCoreApplication::sendPostedEvents(nullptr, effectModified);
            ours.push_back(benchMsSince(start));
            // The step ends with the refilled panel showing it on the twin.
            unshown += twin->value() != value;
        }
        commands.push_back(relayedModifies(page.network));
        // What the loop still holds (the page's repaint) runs between sweeps.
        QCoreApplication::processEvents();
    }

    // The same road once more, each step ending with the panel painted, as
    // the operator-facing anchor's does.
    std::vector<double> oursPainted;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        slider->setValue(100);
        for (int turn = 0; turn < 50 && twin->value() != 100; ++turn)
            QCoreApplication::processEvents();
        for (int value = 0; value <= 100; ++value) {
            const auto start = Clock::now();
            slider->setValue(value);
            for (int turn = 0; turn < 1000 && twin->value() != value; ++turn)
                QCoreApplication::processEvents();
            body->repaint();
            oursPainted.push_back(benchMsSince(start));
        }
    }
    page.network.sent.clear();

    std::vector<double> anchor;
    {
        QUndoStack stack;
        stack.setUndoLimit(20);
        anchor = timedSweeps(kSweeps, [&](int value) { stack.push(new SetBlurCommand(effect, float(value) / 10.0f)); });
    }
    // The operator-facing anchor: the same step on a bare slider wired
    // straight to the same SetParam call and to a bare twin, and the same
    // panel painted again (what the operator waits for: the core told, the
    // panel showing it).
    std::vector<double> barePanel;
    {
        QSlider bare(Qt::Horizontal);
        bare.setRange(0, 100);
        bare.setValue(100);
        QObject::connect(&bare, &QSlider::valueChanged,
                         [effect](int value) { SetBlurCommand::set(effect, float(value) / 10.0f); });
        QSpinBox bareTwin;
        bareTwin.setRange(0, 100);
        QObject::connect(&bare, &QSlider::valueChanged, &bareTwin, &QSpinBox::setValue);
        barePanel = timedSweeps(kSweeps, [&](int value) {
            bare.setValue(value);
            body->repaint();
        });
    }
    std::vector<double> pushAlone;
    {
        QUndoStack stack;
        stack.setUndoLimit(20);
        pushAlone = timedSweeps(kSweeps, [&](int) { stack.push(new EmptyCommand); });
    }
    const std::vector<double> setParamAlone =
        timedSweeps(kSweeps, [&](int value) { SetBlurCommand::set(effect, float(value) / 10.0f); });
    // What any refill pays that shows the step: the panel's own twin spin
    // box given the new value (its text laid out again), signals blocked.
    std::vector<double> twinAlone;
    {
        const QSignalBlocker blocker(twin);
        twinAlone = timedSweeps(kSweeps, [&](int value) { twin->setValue(value); });
    }
    std::vector<double> refill(ours.size());
    for (size_t i = 0; i < ours.size(); ++i)
        refill[i] = ours[i] - untilPosted[i];

    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms)", "ours", "anchor", "ratio", "goal");
    printBenchRow("blur step (whole road), p50", percentile(ours, 0.5), percentile(anchor, 0.5), "<= 2x");
    printBenchRow("blur step (whole road), p99", percentile(ours, 0.99), percentile(anchor, 0.99), "< 16 ms");
    printBenchRow("painted step, bare slider + repaint, p50", percentile(oursPainted, 0.5),
                  percentile(barePanel, 0.5), "<= 2x");
    printBenchRow("painted step, bare slider + repaint, p99", percentile(oursPainted, 0.99),
                  percentile(barePanel, 0.99), "-");
    std::printf("parts, p50 (ms): ours up to the posted 1298 %.4f, 1298 and the refill %.4f (of which the twin's "
                "setValue alone %.4f); anchor's empty push %.4f, its SetParam alone %.4f\n",
                percentile(untilPosted, 0.5), percentile(refill, 0.5), percentile(twinAlone, 0.5),
                percentile(pushAlone, 0.5), percentile(setParamAlone, 0.5));
    std::printf("%-44s %10.0f %10d %7s  %s\n", "modify commands per 0..100 sweep (median)",
                BenchStats::median(std::vector<double>(commands.begin(), commands.end())), 101, "-", "101");
    std::printf("steps whose refill did not show on the twin: %d of %d\n", unshown, 101 * kSweeps);
    page.TearDown();
    return 0;
}
