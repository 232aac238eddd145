#pragma once
// The real player core drawing only while the window's event loop turns:
// while this lives, the render thread waits at each notice of an item shown
// on a program until a timer of the main thread lets it through. A main thread that waits for the render thread without
// turning its loop (a blocking capture) then gets no frame: the core's own
// time limit ends that wait without a picture. Everything else the core
// tells goes on to the program's own callback. Header-only.
//
// A pace may hold only while a condition holds (asked on the render
// thread): a main thread that removes an item waits for the render thread
// to leave the item's notice, which a held notice would stall.
#include "media/OvPlayerHostCallback.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerEx.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace CommandsTest {

class RenderPacedByWindow : public IVideoPlayerCallback
{
public:
    explicit RenderPacedByWindow(IVideoPlayerCOM *player, std::function<bool()> pacesNow = {})
        : m_player(player), m_pacesNow(std::move(pacesNow))
    {
        m_pulse.setInterval(pulseMs);
        QObject::connect(&m_pulse, &QTimer::timeout, [this] { letOneNoticeThrough(); });
        m_pulse.start();
        m_attached = setCallback(this);
    }
    ~RenderPacedByWindow()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_pacing = false;
        }
        m_turned.notify_all();
        setCallback(nullptr);
    }
    RenderPacedByWindow(const RenderPacedByWindow &) = delete;
    RenderPacedByWindow &operator=(const RenderPacedByWindow &) = delete;

    bool isAttached() const { return m_attached; }
    // Notices the window's timer let through so far.
    int noticesLetThrough() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_noticesLetThrough;
    }

    void OnRenderObjectNotify(IOrvaneRenderItem *item, int32_t reserved, int64_t engineClock, void *geometry) override
    {
        if (!m_pacesNow || m_pacesNow()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Bounded, so a test that fails never leaves the core stuck.
            m_turned.wait_for(lock, std::chrono::seconds(60), [this] { return m_passes > 0 || !m_pacing; });
            if (m_passes > 0) {
                --m_passes;
                ++m_noticesLetThrough;
            }
        }
        OvPlayerHostCallback::instance()->OnRenderObjectNotify(item, reserved, engineClock, geometry);
    }
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT *event) override
    {
        OvPlayerHostCallback::instance()->OnPlayStatusEvent(event);
    }
    void OnFileImageRequest(IOrvaneFile *file, void *timeRecord, void *sample) override
    {
        OvPlayerHostCallback::instance()->OnFileImageRequest(file, timeRecord, sample);
    }
    void OnLog(int32_t level, const wchar_t *text) override { OvPlayerHostCallback::instance()->OnLog(level, text); }

private:
    static constexpr int pulseMs = 5;

    void letOneNoticeThrough()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_passes = 1;
        }
        m_turned.notify_all();
    }
    bool setCallback(IVideoPlayerCallback *callback)
    {
        IVideoPlayerEx *extended = nullptr;
        if (!m_player || FAILED(m_player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void **>(&extended)))
            || !extended)
            return false;
        const bool set = SUCCEEDED(extended->SetCallback(callback));
        extended->Release();
        return set;
    }

    IVideoPlayerCOM *m_player;
    const std::function<bool()> m_pacesNow;
    QTimer m_pulse;
    mutable std::mutex m_mutex;
    std::condition_variable m_turned;
    int m_passes = 0;
    int m_noticesLetThrough = 0;
    bool m_pacing = true;
    bool m_attached = false;
};

} // namespace CommandsTest
