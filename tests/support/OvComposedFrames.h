#pragma once
// How many frames the real player core composes within a time, counted from
// its frame clock while the main loop keeps running.
#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace OvTest {

inline int composedFrames(IVideoPlayerCOM *player, int ms)
{
    int frames = 0;
    int64_t last = -1;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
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

} // namespace OvTest
