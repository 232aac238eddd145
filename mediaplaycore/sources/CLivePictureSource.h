#pragma once
// The skeleton shared by the sources that produce pictures without a media
// file behind them (screen capture, memory pictures, frame-sharing receivers):
// a worker thread puts one picture at a time into a video queue of three, so
// the consumer sets the pace. No sound, no duration.
#include "engine/CThread.h"
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"

#include <string>

struct AVFrame;

class CLivePictureSource : public CBaseInputSource, public CThread {
public:
    static constexpr int32_t kQueueDepth = 3;

    CLivePictureSource(const char* queueName, const char* workerName);
    ~CLivePictureSource() override;

    bool Reset() override;
    void Uninit() override { ResetState(); }
    void Close() override;
    void Play() override;
    void Pause() override;
    void Seek(int64_t position) override;
    void Reserved11() override {}
    void Reserved12() override {}
    int64_t GetDuration() override { return 0; }
    int32_t GetSourceKind() override { return SOURCE_KIND_LIVE; }
    CQueue* GetVideoQueue() override { return &m_queue; }
    CQueue* GetAudioQueue() override { return nullptr; }
    bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect) override;
    bool GetAudioFormat(int32_t*, int64_t*, int32_t*, int32_t*) override { return false; }
    bool GetFileInfo(FILE_INFO*) override { return false; }

    const std::wstring& Name() const { return m_name; }

protected:
    // The common loop: idle while not playing, a seek marker on a seek, else one
    // produced picture per pass. Sources with their own pacing replace it.
    int ThreadProc() override;
    // One picture into the queue; false when none came (the loop goes on).
    virtual bool Produce() { return false; }
    // What the class holds beyond the skeleton, released by Close after the worker ended.
    virtual void ReleaseResources() {}
    // The class's own fields back to their values after construction.
    virtual void ResetOwnFields() {}

    // Opens and starts the queue.
    void openQueue();
    // Empties the queue and puts one seek marker at its head.
    void putSeekMarker();
    // Wraps the frame (its references move into the sample) and puts it,
    // waiting while three pictures wait. False when the queue was aborted.
    bool putPicture(AVFrame* frame, int64_t pts, int64_t duration);
    // Starts the worker when it is not running yet.
    void startWorker();

    std::wstring m_name;
    CQueue m_queue;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_pixelFormat = -1;

private:
    void playOrPause(int32_t state);

    const char* m_queueName;
    const char* m_workerName;
};
