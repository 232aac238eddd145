#pragma once
// The base of every source that produces pictures or sound for one media item.
// The file render owns one source while the item is open and drives it only
// through these operations, whatever the kind of media; the source hands its
// output over through one video and one audio sample queue.
#include "engine/CBaseObject.h"
#include "interfaces/PlayerTypes.h"
#include "sources/CObjectLogger.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class CQueue;
class IVideoRender;
struct FILE_INFO;

// What GetSourceKind answers; live kinds have no duration and no seeking.
enum SourceKind : int32_t {
    SOURCE_KIND_LIVE = 1,            // capture device or other live picture
    SOURCE_KIND_LOCAL_FILE = 2,      // local file or picture
    SOURCE_KIND_LIVE_STREAM = 3,     // live network stream
    SOURCE_KIND_NETWORK_FILE = 4,    // seekable network file
};

class CBaseInputSource : public CBaseObject, public CObjectLogger {
public:
    CBaseInputSource();
    ~CBaseInputSource() override;

    // ULONG Release() comes from CBaseObject.
    virtual bool Reset() = 0;
    virtual void Uninit() = 0;
    virtual bool IsOpened();
    // A new source of the same kind opened on the same name; null when that fails.
    virtual CBaseInputSource* Clone() = 0;
    // Any thread, also while another call of the source is blocked.
    virtual void Abort();
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Records the request; the source's producer acts on it.
    virtual void Seek(int64_t position);
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual int64_t GetCurrentPosition();
    virtual int64_t GetDuration() = 0;
    virtual int32_t GetState();
    virtual int32_t GetSourceKind() = 0;
    virtual void SetOwner(void* owner);
    virtual void* GetOwner();
    virtual void GetBufferedBytes(int32_t* videoBytes, int32_t* audioBytes);
    virtual bool IsBufferReady();
    virtual CQueue* GetVideoQueue() = 0;
    virtual CQueue* GetAudioQueue() = 0;
    virtual bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect) = 0;
    virtual bool GetAudioFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels,
                                int32_t* sampleRate) = 0;
    virtual bool GetFileInfo(FILE_INFO* info) = 0;
    virtual void SetHook(void* hook);
    virtual void SetPlayProperty(const PLAY_PROPERTY* property);
    virtual void EnableStream(bool video, bool audio);
    virtual void SetHardwareDecoding(int32_t enable);
    virtual void OnDeviceLost();
    virtual void OnDeviceReset();
    virtual void SetLoopCount(int32_t count);
    virtual bool IsEndOfStream();
    virtual bool IsStarved();
    virtual int32_t SetStream(int32_t audioIndex);
    virtual int32_t GetStream(int32_t* videoIndex, int32_t* audioIndex);
    virtual std::wstring GetStatistics();
    // On the open thread, right after a successful open: a source that can
    // starts reading and decoding, so that its first frame is there by the
    // time the render thread starts it with Play. Others wait for Play.
    virtual void StartReadingAhead();

    // Called by the owner right after creating the source.
    void SetThreads(uint32_t openThreadId, uint32_t playThreadId);
    void SetRenderer(std::shared_ptr<IVideoRender> renderer);
    std::shared_ptr<IVideoRender> Renderer() const { return m_renderer; }
    void* Hook() const { return m_hook; }
    PLAY_PROPERTY PlayProperty() const { return m_playProperty; }
    bool HardwareDecoding() const { return m_hardwareDecoding.load(); }
    bool ShouldRun() const { return m_running.load(); }
    bool IsSeekRequested() const { return m_seekRequested.load(); }
    int64_t SeekPosition() const { return m_seekPosition.load(); }

protected:
    // Puts every field but the renderer back to its constructed value.
    void ResetState();
    // The last step of every Clone: an opened clone takes this source's hook and
    // play property; one that failed to open is closed, released and null answered.
    CBaseInputSource* finishClone(CBaseInputSource* clone, bool opened);
    // False (and a log line) when the calling thread is not the one named for the operation.
    bool CheckThread(uint32_t expected, const char* operation);

    std::atomic<int32_t> m_state{PS_READY};
    std::atomic<bool> m_opened{false};
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_seekRequested{false};
    std::atomic<int64_t> m_seekPosition{0};
    std::atomic<bool> m_endOfStream{false};
    std::atomic<int64_t> m_currentPosition{0};
    PLAY_PROPERTY m_playProperty{};
    uint32_t m_openThreadId = 0;
    uint32_t m_playThreadId = 0;

private:
    void* m_owner = nullptr;
    void* m_hook = nullptr;
    std::atomic<bool> m_hardwareDecoding{true};
    std::shared_ptr<IVideoRender> m_renderer;
};
