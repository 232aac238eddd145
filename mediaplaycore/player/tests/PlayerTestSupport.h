#pragma once
// Shared by the stand-alone player tests: clips made with ffmpeg, SDL's
// dummy sound device, and waits that keep the Qt event queue moving.
#include "sources/tests/MediaTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace PlayerTest {

// Sound goes to SDL's dummy device, which consumes it at the real rate.
inline void useDummyAudio()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
}

inline bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// A clip of one flat colour (0xRRGGBB) with a sine, H.264 + AAC.
inline bool makeColourClip(const QString& path, double seconds, const QString& colour, const QString& size)
{
    const QString duration = QString::number(seconds);
    return MediaTest::makeMedia({"-f", "lavfi", "-i", "color=c=" + colour + ":size=" + size + ":rate=25:d=" + duration,
                                 "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + duration,
                                 "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p",
                                 "-c:a", "aac", "-shortest", path});
}

// Waits (bounded) until the condition holds, processing Qt events meanwhile.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return true;
}

} // namespace PlayerTest
