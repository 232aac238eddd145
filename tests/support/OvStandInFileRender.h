#pragma once
// A media render that plays nothing: tests set its play state, loaded flag,
// seek-done flag and duration, and read back which commands the engine gave
// it. Header-only, for suites that link the player-core interfaces.
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneFile.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class OvStandInFileRender final : public IOrvaneFile, public IFileRender, public IFileWindowGate {
public:
    OvStandInFileRender() = default;

    // What the test controls.
    std::atomic<int32_t> playState{PS_OPENED};
    std::atomic<bool> loaded{true};
    // Whether its next update loads it (its first frame comes in that update).
    std::atomic<bool> loadsOnUpdate{false};
    std::atomic<bool> seekDone{true};
    std::atomic<bool> seekable{true};
    std::atomic<int64_t> duration{0};
    std::atomic<int32_t> deleted{0};
    // Preview mode and render option as set through the interface.
    std::atomic<int32_t> previewMode{0};
    std::atomic<int32_t> renderOption{-1};
    // What the media reports: no video size while the width is 0, no audio
    // format while the channel count is 0.
    std::atomic<int32_t> videoWidth{0};
    std::atomic<int32_t> videoHeight{0};
    std::atomic<float> pixelAspect{1.0f};
    std::atomic<int32_t> audioChannels{0};
    // Live thumbnails: the size and switch set through the interface, and how
    // many more thumbnails of one 32-bit pixel value it hands out (only into
    // a buffer of exactly width x height x 4 bytes).
    std::atomic<int32_t> thumbnailWidth{0};
    std::atomic<int32_t> thumbnailHeight{0};
    std::atomic<int32_t> thumbnailEnabled{-1};
    std::atomic<int32_t> thumbnailsLeft{0};
    std::atomic<uint32_t> thumbnailPixel{0xFF000000u};
    // Called as the engine drains its calls, and as it is deleted (set before
    // another thread may reach it).
    std::function<void()> onProcessCalls;
    std::function<void()> onDeleted;

    // "Play(t)", "Pause(t)", "Stop(t)", "Seek(pos,t)", "Update", "Draw" in order.
    std::vector<std::string> commands() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    int count(const std::string& prefix) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const std::string& c : m_commands)
            n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    int32_t refCount() const { return m_ref.load(); }
    bool attached() const { return m_attached.load(); }
    bool hasWindowCheck() const { return m_windowCheck != nullptr; }
    bool askWindow() { return m_windowCheck ? m_windowCheck(m_windowOwner, this) : true; }

    // IUnknown
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        if (ppv)
            *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_ref); }
    ULONG Release() override
    {
        const int32_t now = --m_ref;
        if (now == 0) {
            ++deleted;
            delete this;
            return 0;
        }
        return now < 0 ? 0u : static_cast<ULONG>(now);
    }

    // IOrvaneRenderObject / IOrvaneMedia
    HRESULT SetName(const wchar_t*) override { return S_OK; }
    HRESULT Play(int64_t t) override { return log("Play(" + std::to_string(t) + ")"); }
    HRESULT Pause(int64_t t) override { return log("Pause(" + std::to_string(t) + ")"); }
    HRESULT Stop(int64_t t) override { return log("Stop(" + std::to_string(t) + ")"); }
    HRESULT Open(int32_t) override { return log("Open"); }
    HRESULT Close() override { return log("Close"); }
    HRESULT Seek(int64_t pos, int64_t t) override
    {
        return log("Seek(" + std::to_string(pos) + "," + std::to_string(t) + ")");
    }
    HRESULT GetCurrentPosition(int64_t* p) override { return put(p, int64_t(0)); }
    HRESULT GetDuration(int64_t* d) override { return put(d, duration.load()); }
    HRESULT GetPlayStatus(int32_t* s) override { return put(s, playState.load()); }
    HRESULT GetVideoSize(int32_t* w, int32_t* h, int32_t* aspect) override
    {
        if (videoWidth.load() == 0)
            return E_FAIL;
        // The pixel aspect ratio travels as a float in the 32-bit slot.
        const float ratio = pixelAspect.load();
        int32_t bits = 0;
        std::memcpy(&bits, &ratio, sizeof bits);
        return put(w, videoWidth.load()), put(h, videoHeight.load()), put(aspect, bits);
    }
    HRESULT GetAudioFormat(int32_t* channels, int32_t* rate, float* bits) override
    {
        if (audioChannels.load() == 0)
            return E_FAIL;
        return put(channels, audioChannels.load()), put(rate, 48000), put(bits, 16.0f);
    }
    HRESULT SetAudioProperty(AUDIO_PROPERTY) override { return S_OK; }
    HRESULT SetHardwareDecoding(int32_t) override { return S_OK; }
    HRESULT GetStatistics(BSTR* text) override { return put(text, static_cast<BSTR>(nullptr)), E_FAIL; }
    HRESULT EnableStream(int32_t, int32_t) override { return S_OK; }
    HRESULT AudioPropChangeByProgram(int32_t) override { return S_OK; }
    HRESULT SetVideoPreviewMode(int32_t m) override { return previewMode.store(m), S_OK; }
    HRESULT GetVideoPreviewMode(int32_t* m) override { return put(m, previewMode.load()); }
    HRESULT SetVideoRenderOption(int32_t o) override { return renderOption.store(o), S_OK; }
    HRESULT IsLoaded(int32_t* l) override { return put(l, loaded.load() ? 1 : 0); }
    HRESULT GetSyncInfo(int64_t*, int64_t*, int32_t*) override { return E_FAIL; }
    HRESULT SetForceSyncInfo(int64_t, int64_t, int32_t) override { return S_OK; }
    HRESULT GetRenderRate(int32_t* m, float* n) override { return put(m, 0), put(n, 0.0f); }

    // IOrvaneFile
    HRESULT OpenFile(const wchar_t*) override { return S_OK; }
    HRESULT OpenDevice(int32_t, const wchar_t*) override { return S_OK; }
    HRESULT OpenMemoryImage(const wchar_t*, int32_t, int32_t, int32_t, int32_t) override { return S_OK; }
    HRESULT OpenMapImage(const wchar_t*, const wchar_t*, const wchar_t*, HWND) override { return S_OK; }
    HRESULT OpenScreenCapture(const wchar_t*, HWND, const RECT*, int32_t) override { return S_OK; }
    HRESULT OpenScreenCapture2(const wchar_t*, int32_t, HWND, const RECT*, int32_t) override { return S_OK; }
    HRESULT OpenSequenceFrames(const wchar_t*, int32_t) override { return S_OK; }
    HRESULT GetFullInfo(FILE_INFO*) override { return E_FAIL; }
    HRESULT SetStream(int32_t, int32_t) override { return S_OK; }
    HRESULT GetStream(int32_t* v, int32_t* a) override { return put(v, 0), put(a, 0); }
    HRESULT SetRefcount(int32_t) override { return S_OK; }
    HRESULT CheckReady() override { return loaded.load() ? S_OK : E_FAIL; }
    HRESULT GetAudioClock(int64_t* ms) override { return put(ms, int64_t(0)); }
    HRESULT GetVideoClock(int64_t* ms) override { return put(ms, int64_t(0)); }
    HRESULT SetKeepOpen(int32_t) override { return S_OK; }
    HRESULT SetRealThumbnailSize(int32_t w, int32_t h) override
    {
        return thumbnailWidth.store(w), thumbnailHeight.store(h), S_OK;
    }
    HRESULT EnableRealThumbnail(int32_t on) override { return thumbnailEnabled.store(on), S_OK; }
    HRESULT GetRealThumbnail(uint8_t* buffer, int32_t size) override
    {
        if (!buffer || thumbnailsLeft.load() <= 0 || size != thumbnailWidth.load() * thumbnailHeight.load() * 4)
            return E_FAIL;
        --thumbnailsLeft;
        const uint32_t pixel = thumbnailPixel.load();
        for (int32_t at = 0; at + 4 <= size; at += 4)
            std::memcpy(buffer + at, &pixel, 4);
        return S_OK;
    }
    HRESULT SetVideoPreviewPicPath(const wchar_t*) override { return S_OK; }
    HRESULT OpenSpoutImage(const wchar_t*) override { return S_OK; }
    HRESULT OpenVelmarSpout(const wchar_t*) override { return S_OK; }
    HRESULT SetSourceTag(const wchar_t*) override { return S_OK; }

    // IFileRender
    void PassFlag(bool) override {}
    void Attach(std::shared_ptr<IVideoRender> renderer, CAudioMixer*) override { m_renderer = std::move(renderer); }
    void SetCallback(IVideoPlayerCallback*) override {}
    void SetAttached(bool a) override { m_attached.store(a); }
    bool IsAttached() override { return m_attached.load(); }
    HRESULT ProcessCalls(bool* hadCalls) override
    {
        if (onProcessCalls)
            onProcessCalls();
        return put(hadCalls, false);
    }
    HRESULT Update(IOrvaneRenderItem* item, int64_t, int32_t, int32_t, const RENDER_ITEM_PROPERTY*, bool* redraw,
                   int64_t, int32_t) override
    {
        log(item ? "Update" : "UpdateUnused");
        if (loadsOnUpdate.exchange(false))
            loaded.store(true);
        return put(redraw, false);
    }
    HRESULT Draw(IOrvaneRenderItem*, int64_t, const RENDER_ITEM_PROPERTY*, IOrvaneRenderTarget*) override
    {
        return log("Draw");
    }
    int32_t EndFrame() override { return 0; }
    bool OnDeviceLost() override { return log("OnDeviceLost"), true; }
    bool OnDeviceReset() override { return true; }
    bool IsSeekable() override { return seekable.load(); }
    bool IsAudioOnly() override { return false; }
    bool IsSeekDone() override { return seekDone.load(); }
    HRESULT GetAudioVolume(int32_t* v) override { return put(v, m_volume.load()); }
    HRESULT SetAudioVolume(int32_t v) override { return m_volume.store(v), S_OK; }
    bool IsAudioEnabled() override { return m_audio.load(); }
    void EnableAudio(bool e) override { m_audio.store(e); }
    bool IsVideoEnabled() override { return m_video.load(); }
    void EnableVideo(bool e) override { m_video.store(e); }
    HRESULT GetPlayLength(int64_t* ms) override { return put(ms, duration.load()); }
    HRESULT BeginRangePlay(int32_t, int64_t) override { return S_OK; }
    HRESULT EndRangePlay() override { return S_OK; }
    HRESULT FixBakClock(int64_t) override { return S_OK; }
    HRESULT UpdateRenderRate() override { return S_OK; }
    void SetDecodeEnabled(bool) override {}
    void SetRenderEnabled(bool) override {}

    // IFileWindowGate
    void SetFileWindowCheck(void* owner, FileWindowCheckFn check) override
    {
        m_windowOwner = owner;
        m_windowCheck = check;
    }

private:
    ~OvStandInFileRender() override
    {
        if (onDeleted)
            onDeleted();
    }

    HRESULT log(std::string command)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.push_back(std::move(command));
        return S_OK;
    }
    template <class T, class V>
    static HRESULT put(T* out, V value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    std::atomic<int32_t> m_ref{1};
    std::atomic<bool> m_attached{true};
    std::atomic<int32_t> m_volume{100};
    std::atomic<bool> m_audio{true};
    std::atomic<bool> m_video{true};
    std::shared_ptr<IVideoRender> m_renderer;
    void* m_windowOwner = nullptr;
    FileWindowCheckFn m_windowCheck = nullptr;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_commands;
};
