// The render cut controller's per-frame notice, as the player core sends it
// for every render item it draws: 200 rectangles of the real player core,
// first without a switch (one look-up each), then all of them fading (each
// works out its fade's levels). The anchor, measured in the same run, is a bare
// QMutex-guarded QMap look-up of the same 200 keys. Goal: ours <= 2x the
// anchor. The anchor and ours run in alternating rounds of the same frames,
// and each keeps its fastest round, so that a shared machine's load falls on
// both alike. Prints ns per call (wall and thread CPU) and the ratios, then the 2 s fade of
// StageFadeBench.cpp (left out with STAGE_CUT_NOTICES_ONLY set).
#include "StageFadeBench.h"

#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "common/BenchSoftwareCore.h"

#include "media/OvRenderRectOwner.h"
#include "support/OvTestPaths.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QMap>
#include <QMutex>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kItems = 200;
constexpr int kFrames = 20000;
constexpr int kRounds = 20;

using Clock = std::chrono::steady_clock;

double threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Wall and thread CPU time per call.
struct PerCall
{
    double wall = 1e300;
    double cpu = 1e300;
};

template <class Call>
PerCall nsPerCall(const std::vector<IOrvaneRenderItem *> &items, int firstFrame, int frames, Call call)
{
    const double cpuStart = threadCpuNs();
    const auto start = Clock::now();
    for (int frame = firstFrame; frame < firstFrame + frames; ++frame) {
        for (IOrvaneRenderItem *item : items)
            call(item, frame);
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    const double calls = double(frames) * double(items.size());
    return {ns / calls, (threadCpuNs() - cpuStart) / calls};
}

struct Fastest
{
    PerCall anchor;
    PerCall ours;
};

void keepFastest(PerCall &kept, const PerCall &round)
{
    kept.wall = std::min(kept.wall, round.wall);
    kept.cpu = std::min(kept.cpu, round.cpu);
}

// kFrames frames in kRounds rounds, the anchor's round just before ours.
template <class Anchor, class Ours>
Fastest alternate(const std::vector<IOrvaneRenderItem *> &items, Anchor anchor, Ours ours)
{
    Fastest fastest;
    const int frames = kFrames / kRounds;
    for (int round = 0; round < kRounds; ++round) {
        keepFastest(fastest.anchor, nsPerCall(items, round * frames, frames, anchor));
        keepFastest(fastest.ours, nsPerCall(items, round * frames, frames, ours));
    }
    return fastest;
}

void printRow(const char *what, const Fastest &fastest)
{
    std::printf("  %-20s %7.1f ns/call (CPU %5.1f)  bare mutex + QMap look-up %7.1f ns/call (CPU %5.1f)  ratio %.2f, "
                "CPU %.2f (goal <= 2)\n",
                what, fastest.ours.wall, fastest.ours.cpu, fastest.anchor.wall, fastest.anchor.cpu,
                fastest.ours.wall / fastest.anchor.wall, fastest.ours.cpu / fastest.anchor.cpu);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();
    OvVideoPlayerBinding *binding = BenchSoftwareCore::install();
    if (!binding)
        return 1;

    OvRenderRectOwner owner;
    std::vector<IOrvaneRenderItem *> items;
    std::vector<OvRenderRectBase *> rects;
    for (int i = 0; i < kItems; ++i) {
        st_RenderRectInfo info;
        info.owner = &owner;
        info.switchFlag = st_RenderRectInfo::SwitchIn;
        OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
        if (!rect || !rect->renderItem()) {
            std::fprintf(stderr, "the core made no render item\n");
            return 1;
        }
        rects.push_back(rect);
        items.push_back(rect->renderItem());
    }

    // The anchor: the same keys in a bare map behind a mutex.
    QMutex mutex;
    QMap<IOrvaneRenderItem *, int> bare;
    for (int i = 0; i < kItems; ++i)
        bare.insert(items[i], i);
    volatile int sink = 0;
    const auto anchor = [&](IOrvaneRenderItem *item, int) {
        QMutexLocker locker(&mutex);
        sink = sink + bare.value(item);
    };

    OvRenderCutController *controller = OvRenderCutController::instance();
    SWITCH_EFFECT_STATE out;
    const Fastest idle = alternate(items, anchor, [&](IOrvaneRenderItem *item, int frame) {
        controller->notifyRenderObject(item, 0, frame, &out);
    });

    // Every rectangle fades in over a time the run never reaches, so that
    // every notice steps a running effect.
    for (OvRenderRectBase *rect : rects)
        controller->addEffect(rect, 1000000000LL, {});
    controller->setBaseTime(1);
    controller->start({});
    const Fastest switching = alternate(items, anchor, [&](IOrvaneRenderItem *item, int frame) {
        controller->notifyRenderObject(item, 0, 1 + frame, &out);
    });

    std::printf("notifyRenderObject, %d items, %d frames in %d rounds, the fastest round of each\n", kItems, kFrames,
                kRounds);
    printRow("no switch", idle);
    printRow("every item fading", switching);
    for (OvRenderRectBase *rect : rects)
        OvRenderRectManager::instance()->removeRenderRect(rect);
    // The core ends the effects of the removed rectangles at their removal.
    QCoreApplication::processEvents();
    // STAGE_CUT_NOTICES_ONLY set leaves the fade out.
    const int faded = qEnvironmentVariableIsSet("STAGE_CUT_NOTICES_ONLY") ? 0 : StageFadeBench::run(binding->player(), 2000);
    OvVideoPlayerLoader::install(nullptr);
    return faded;
}
