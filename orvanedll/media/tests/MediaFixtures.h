#pragma once
// Real media for the item suites, made by ffmpeg into a folder of the test
// program, and the real player core behind the player binding's seam.
#include "media/OvVideoPlayerLoader.h"

#include "support/OvMediaGenerators.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvTestPaths.h"

#include <QProcess>
#include <QStringList>

#include <dlfcn.h>

namespace MediaTest {

// Runs ffmpeg quietly; the path on success, else empty. A single file is
// made once per build (suites make the same clips test after test), a
// numbered picture sequence every time.
inline QString ffmpegMake(const QString &path, const QStringList &args)
{
    if (!path.contains(QLatin1Char('%')))
        return makeMediaOnce(path, args) ? path : QString();
    QStringList all = {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")};
    all += args;
    all.append(path);
    return QProcess::execute(QStringLiteral("ffmpeg"), all) == 0 ? path : QString();
}

// Two seconds of 320x240 H.264 at 25 fps with stereo AAC.
inline QString makeClip(const QString &path)
{
    return ffmpegMake(path, {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=2", "-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=48000:duration=2", "-ac", "2", "-c:v", "libx264",
                             "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"});
}

// One second of a stereo sine.
inline QString makeWav(const QString &path)
{
    return ffmpegMake(path, {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-ac", "2"});
}

inline QString makePng(const QString &path, int width, int height)
{
    return ffmpegMake(path, {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=%1x%2:d=1").arg(width).arg(height),
                             "-frames:v", "1"});
}

// The player binding's place, taken by the real player core of the build.
class RealPlayerLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return OvTest::PlayerCoreLibrary::player(); }
    GetFileInfoFn fileInfoReader() override
    {
        if (!OvTest::PlayerCoreLibrary::player())
            return nullptr;
        const QByteArray path = (OvTest::playerCoreLibraryPath()).toLocal8Bit();
        void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        return handle ? reinterpret_cast<GetFileInfoFn>(dlsym(handle, "GetFileInfo")) : nullptr;
    }
};

} // namespace MediaTest
