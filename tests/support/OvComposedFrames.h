#pragma once
// The frames the real player core composes, counted from its frame clock
// while the main loop keeps running: how many within a time (for what a run
// prints), or whether a number of them come at all within a generous bound
// (for what a test checks: a loaded machine composes slowly, a stage that
// stands still composes nothing).
#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace OvTest {

// Counts the frame clock's steps until `enough(frames, elapsed ms)` holds.
template <typename Enough>
int countComposedFrames(IVideoPlayerCOM *player, Enough enough)
{
    int frames = 0;
    int64_t last = -1;
    QElapsedTimer timer;
    timer.start();
    while (!enough(frames, timer.elapsed())) {
        int64_t now = -1;
        if (player->GetFrameTime(&now) == S_OK) {
            if (last >= 0 && now != last)
                ++frames;
            last = now;
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

inline int composedFrames(IVideoPlayerCOM *player, int ms)
{
    return countComposedFrames(player, [ms](int, qint64 elapsed) { return elapsed >= ms; });
}

// Whether the core composes `count` more frames within `timeoutMs`.
inline bool composesFrames(IVideoPlayerCOM *player, int count, int timeoutMs)
{
    return countComposedFrames(player, [count, timeoutMs](int frames, qint64 elapsed) {
               return frames >= count || elapsed >= timeoutMs;
           }) >= count;
}

} // namespace OvTest
