#pragma once
// What the background-audio tests share: a stand-alone player of the core
// that plays nothing (its duration, position and open result are set by the
// test, its calls are recorded), a clock the test moves, and media
// information answered from a table of paths.
#include "features/audio/play/OvAudioPlayerCore.h"
#include "features/audio/play/OvCoreAudioPlayManager.h"

#include "interfaces/FileInfo.h"
#include "interfaces/IBasePlayer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace AudioPlayTest {

struct CoreWorld
{
    qint64 clock = 0;
    // Per file: its duration; a file not named fails to open.
    QHash<QString, qint64> durations;
    QStringList calls;
    int opened = 0;
    int alive = 0;
    // Run inside Open, as the core's pumped events would.
    std::function<void()> duringOpen;
};

inline CoreWorld *&world()
{
    static CoreWorld *current = nullptr;
    return current;
}

class FakeBasePlayer : public IBasePlayer
{
public:
    FakeBasePlayer() { ++world()->alive; }
    ~FakeBasePlayer() override { --world()->alive; }
    HRESULT QueryInterface(REFIID, void **) override { return E_NOTIMPL; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        const ULONG left = --refs;
        if (!left)
            delete this;
        return left;
    }
    HRESULT EnableStream(uint8_t v, uint8_t a, uint8_t s) override
    {
        log(QStringLiteral("EnableStream %1%2%3").arg(v).arg(a).arg(s));
        return S_OK;
    }
    HRESULT SetVideoPostion(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        log(QStringLiteral("SetVideoPostion %1 %2 %3 %4").arg(x).arg(y).arg(w).arg(h));
        return S_OK;
    }
    bool Open(const char *filename, HWND, int32_t loop) override
    {
        const QString path = QString::fromLocal8Bit(filename);
        log(QStringLiteral("Open %1 %2").arg(path).arg(loop));
        if (world()->duringOpen) {
            auto once = world()->duringOpen;
            world()->duringOpen = nullptr;
            once();
        }
        if (!world()->durations.contains(path))
            return false;
        ++world()->opened;
        duration = world()->durations.value(path);
        open = true;
        return true;
    }
    HRESULT Play() override
    {
        log(QStringLiteral("Play"));
        playing = true;
        since = world()->clock;
        return S_OK;
    }
    HRESULT Pause() override
    {
        log(QStringLiteral("Pause"));
        position = GetPosition();
        playing = false;
        return S_OK;
    }
    int64_t GetDuration() override { return open ? duration : 0; }
    int64_t GetPosition() override
    {
        if (!open)
            return 0;
        return qMin<qint64>(duration, position + (playing ? world()->clock - since : 0));
    }
    HRESULT Seek(int64_t to) override
    {
        log(QStringLiteral("Seek %1").arg(to));
        position = to;
        since = world()->clock;
        return S_OK;
    }
    HRESULT SetVolume(int32_t v) override
    {
        volume = v;
        log(QStringLiteral("SetVolume %1").arg(v));
        return S_OK;
    }
    HRESULT SetMute() override { return S_OK; }
    int32_t GetState() override { return open ? 2 : 0; }
    HRESULT Close() override
    {
        log(QStringLiteral("Close"));
        open = false;
        return S_OK;
    }

    static FakeBasePlayer *last;
    int volume = -1;

private:
    void log(const QString &call) { world()->calls.append(call); }
    ULONG refs = 1;
    bool open = false;
    bool playing = false;
    qint64 duration = 0;
    qint64 position = 0;
    qint64 since = 0;
};

inline FakeBasePlayer *FakeBasePlayer::last = nullptr;

inline int fakeFileInfo(const wchar_t *path, FILE_INFO *info)
{
    const QString file = QString::fromWCharArray(path);
    if (!world() || !world()->durations.contains(file))
        return 0;
    info->duration = world()->durations.value(file);
    return 1;
}

// Puts the fake core in for the life of the object.
class FakeCore
{
public:
    FakeCore()
    {
        world() = &state;
        OvAudioPlayerCore::setCreate([] {
            FakeBasePlayer::last = new FakeBasePlayer;
            return static_cast<IBasePlayer *>(FakeBasePlayer::last);
        });
        OvAudioPlayerCore::setFileInfoReader(&fakeFileInfo);
        OvAudioPlayerCore::setClock([] { return world()->clock; });
    }
    ~FakeCore()
    {
        OvAudioPlayerCore::setCreate(nullptr);
        OvAudioPlayerCore::setFileInfoReader(nullptr);
        OvAudioPlayerCore::setClock(nullptr);
        world() = nullptr;
    }
    CoreWorld state;
};

inline void runPosted()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace AudioPlayTest
