#pragma once
// The stand-alone player handed out by CreatePlayer: one file played into a
// window the caller owns (an X11 window id), with its own clocks and sound,
// apart from the render engine. Open and Close block the caller's thread but
// keep its Qt event queue moving while the engine opens or ends.
#include "engine/CBaseObject.h"
#include "interfaces/IBasePlayer.h"
#include "player/VideoState.h"

class CFFPlay : public IBasePlayer, public CBaseObject {
public:
    static constexpr size_t kFileNameSize = 1024;
    static constexpr int kDefaultOpenTimeoutMs = 30000;
    // How long Close waits for an engine still opening before leaving it behind.
    static constexpr int kAbandonOpeningAfterMs = 2000;

    CFFPlay();
    ~CFFPlay() override;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT EnableStream(uint8_t bVideo, uint8_t bAudio, uint8_t bSubtitle) override;
    HRESULT SetVideoPostion(int32_t x, int32_t y, int32_t w, int32_t h) override;
    bool Open(const char* filename, HWND window, int32_t loop) override;
    HRESULT Play() override;
    HRESULT Pause() override;
    int64_t GetDuration() override;
    int64_t GetPosition() override;
    HRESULT Seek(int64_t llpos) override;
    HRESULT SetVolume(int32_t iVolume) override;
    HRESULT SetMute() override;
    int32_t GetState() override;
    HRESULT Close() override;

    // How long Open waits for the engine before it gives up (milliseconds).
    void setOpenTimeout(int milliseconds) { m_openTimeoutMs = milliseconds; }
    // The engine, for tests that read its volume, bindings and clocks.
    VideoState* engine() const { return m_engine; }

private:
    void closeEngine();
    // Frees the engine once its threads have ended, without waiting for them.
    static void abandonEngine(VideoState* engine);
    // Keeps the caller's event queue moving for about a millisecond.
    void pumpEvents();

    VideoState* m_engine = nullptr;
    char m_fileName[kFileNameSize] = {};
    HWND m_window = 0;
    int32_t m_x = 0, m_y = 0, m_w = 0, m_h = 0;
    bool m_opened = false;
    bool m_busy = false;  // inside Open or Close: calls made from the pumped events are refused
    int m_openTimeoutMs = kDefaultOpenTimeoutMs;
};
