#pragma once
// A folder of still pictures played as a silent video at a given frame rate.
// The pictures are listed and ordered by name, a working decoder is chosen per
// picture kind once, and frames decode in parallel on a pool of workers while
// being delivered strictly in order. After the last frame come an end marker
// and a restart marker, then the first frame again: the sequence plays
// endlessly.
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"
#include "engine/PictureFramePool.h"
#include "sources/ThreadPool.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class SequenceFrames : public CBaseInputSource {
public:
    static constexpr int32_t kQueueDepth = 3;
    static constexpr uint32_t kDefaultFrameRate = 30;
    // Folders with more pictures are cut at this count (nine hours at 30 fps).
    static constexpr size_t kMaxFrames = 1000000;

    // Picture kinds by extension (compared exactly, with case).
    enum PictureKind : int32_t { KIND_PNG = 0, KIND_JPG = 1, KIND_TIF = 2, KIND_BMP = 3, KIND_COUNT = 4 };

    struct FrameEntry {
        std::string path;
        int32_t kind = 0;
    };

    SequenceFrames();
    ~SequenceFrames() override;

    virtual bool Open(const wchar_t* folder);
    // Frames per second; values outside 1..1000 are clamped.
    virtual void SetFrameRate(uint32_t framesPerSecond);

    bool Reset() override;
    void Uninit() override {}
    CBaseInputSource* Clone() override;
    void Close() override;
    void Play() override;
    void Pause() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    int64_t GetDuration() override;
    int32_t GetSourceKind() override { return SOURCE_KIND_LOCAL_FILE; }
    CQueue* GetVideoQueue() override { return m_output.get(); }
    CQueue* GetAudioQueue() override { return nullptr; }
    bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect) override;
    bool GetAudioFormat(int32_t*, int64_t*, int32_t*, int32_t*) override { return false; }
    bool GetFileInfo(FILE_INFO* info) override;
    std::wstring GetStatistics() override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;

    const std::vector<FrameEntry>& Frames() const { return m_frames; }
    uint32_t FrameRate() const { return m_frameRate.load(); }
    int32_t ChosenDecoder(int32_t kind) const { return m_chosen[static_cast<size_t>(kind)]; }
    int32_t WorkerCount() const { return m_workerCount; }

    // The pictures of a folder in play order: regular files whose extension is
    // one of the kinds, sorted by their path's bytes.
    static std::vector<FrameEntry> listFrames(const std::string& folder);

private:
    bool chooseDecoders();
    void readerLoop();
    void outputLoop();
    int submitFrame(size_t index);
    void pushMarker(std::unique_ptr<CMediaSample> marker);

    std::wstring m_folder;
    std::vector<FrameEntry> m_frames;
    std::array<int32_t, KIND_COUNT> m_chosen{};
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::atomic<uint32_t> m_frameRate{kDefaultFrameRate};
    int64_t m_nextFrame = 0;  // reader thread only
    std::shared_ptr<CQueue> m_output;
    std::atomic<bool> m_stopReader{false};
    std::atomic<bool> m_stopOutput{false};
    std::shared_ptr<std::thread> m_reader;
    std::shared_ptr<std::thread> m_outputThread;
    ThreadPool m_pool;
    // The pictures' frames, shared by the decoders of this sequence.
    std::shared_ptr<PictureFramePool> m_framePool = std::make_shared<PictureFramePool>();
    int32_t m_workerCount = 1;
};
