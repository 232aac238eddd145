#pragma once
// Turns the reader's compressed audio packets into timed sound frames on its
// own thread "CAudioDecoder". Sound before a pending seek target is dropped,
// the reader's markers pass through in order, and a stream-changed marker
// switches to another audio stream of the same input.
#include "engine/CThread.h"
#include "sources/CQueue.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;
class ContinueReadSignal;

class CAudioDecoder : public CThread {
public:
    CAudioDecoder();
    ~CAudioDecoder() override;

    // Back to the constructed state (the input queue stays); always true.
    virtual bool Reset();
    virtual void Uninit();
    virtual bool Open(AVFormatContext* format, int streamIndex, ContinueReadSignal* continueRead);
    virtual bool IsOpened() const { return m_opened.load(); }
    virtual void Close();
    virtual void Play();
    virtual void Pause();
    virtual void Seek(int64_t positionMs);
    virtual int64_t GetCurrentPosition() const { return m_currentPosition.load(); }
    virtual CQueue* InputQueue() { return &m_input; }
    virtual CQueue* OutputQueue() { return m_output; }

    void SetOutputQueue(CQueue* queue) { m_output = queue; }
    // A codec context for another stream of the open input; null when none opens.
    AVCodecContext* OpenStreamCodec(AVFormatContext* format, int streamIndex);
    int StreamIndex() const { return m_streamIndex.load(); }
    int32_t State() const { return m_state.load(); }

protected:
    int ThreadProc() override;

private:
    AVCodecContext* openCodecContext(AVStream* stream, bool switching);
    void takeStartTime(AVStream* stream);
    void receiveFrames();
    void handleInput(SamplePtr sample);
    void switchStream(int index);
    void logOpenFailure(const char* format);

    PacketPtr m_pendingPacket;
    bool m_hasPendingPacket = false;
    int m_packetCount = 0;
    ContinueReadSignal* m_continueRead = nullptr;
    int64_t m_startTime;
    int m_startTimeBaseNum = 0;
    int m_startTimeBaseDen = 1;
    int64_t m_nextTime;
    int m_nextTimeBaseNum = 0;
    int m_nextTimeBaseDen = 1;
    AVCodecContext* m_codec = nullptr;
    AVFormatContext* m_format = nullptr;
    AVStream* m_stream = nullptr;
    std::atomic<int> m_streamIndex{-1};
    CQueue m_input;
    CQueue* m_output = nullptr;
    std::atomic<int64_t> m_currentPosition{0};
    std::atomic<bool> m_seekPending{false};
    std::atomic<int64_t> m_seekTarget;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_opened{false};
    std::atomic<int32_t> m_state{0};
};
