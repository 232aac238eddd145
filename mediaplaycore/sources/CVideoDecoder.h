#pragma once
// Turns the reader's compressed video packets into timed frames on its own
// thread "CVideoDecoder": software decoding by default, VAAPI when asked for
// and a render node exists (frames are brought back into memory for the
// renderer), and HAP's compressed textures handed on as they are when asked
// for and the renderer draws them. Frames that end before a pending seek target are dropped; the
// reader's markers pass through in order.
#include "engine/CThread.h"
#include "sources/CObjectLogger.h"
#include "sources/CQueue.h"
#include "sources/DecoderThreadPlan.h"
#include "sources/DecoderThreadShare.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

struct AVBufferPool;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
class ContinueReadSignal;

class CVideoDecoder : public CThread, public CObjectLogger {
public:
    CVideoDecoder();
    ~CVideoDecoder() override;

    bool Open(AVFormatContext* format, int streamIndex, ContinueReadSignal* continueRead);
    void SetOutputQueue(CQueue* queue);
    void SetHardwareDecoding(bool enable);
    // Which compressed-texture pixel formats the renderer takes as they are
    // (none when unset); asked at the next Open.
    void SetTextureCheck(std::function<bool(int32_t pixelFormat)> takes);
    // Decoder threads; 0 shares the processors with the other open software
    // decoders, and decodes light streams on one thread while that keeps up.
    void SetDecoderThreads(int threads);
    // Streams up to this many pixels a second count as light (full HD at 30
    // frames a second unless set).
    void SetLightPixelRate(double pixelsPerSecond);
    // Threads of the open codec; 0 when none is open. The codec may reopen
    // with another count on the decoding thread.
    int ThreadCount() const;
    void Play();
    void Pause();
    void Seek(int64_t positionMs);
    void Close();
    void OnDeviceLost();
    void OnDeviceReset();

    CQueue* InputQueue() { return &m_input; }
    int64_t CurrentPosition() const { return m_currentPosition.load(); }
    bool HasVideo() const { return m_opened.load(); }
    int32_t State() const { return m_state.load(); }
    bool HardwareActive() const { return m_hardwareActive; }
    // The compressed-texture format the open stream's frames carry; 0 when
    // its frames are decoded pictures.
    int32_t TextureFormat() const { return m_textureFormat; }

    // Where render nodes are looked for ("/dev/dri"); tests point it elsewhere.
    static void SetRenderNodeFolder(const std::string& folder);

protected:
    int ThreadProc() override;

private:
    bool openCodec(bool hardwareAllowed);
    // Frees the codec; ThreadCount() answers 0 from then on.
    void freeCodec();
    int softwareThreads();
    // Before a closed key frame (any key frame when falling behind), when
    // the threads wanted changed: the frames in flight come out, and the
    // codec opens again. False when it failed.
    bool reopenIfThreadsChange(const CMediaSample& sample);
    bool reopenCodec();
    void measureFrameCost(const AVFrame* frame);
    bool setUpVaapi();
    int32_t passThroughFormat() const;
    // Reads a packet's compressed texture into the frame waiting to be handed on.
    void takeTexture(const AVPacket& packet);
    bool prepareTextures();
    void releaseTextures();
    // 1 with a frame, 0 at an end or marker boundary, -1 when stopped.
    int decodeFrame(AVFrame* frame);
    // false when the sample ended the decode step (returned through result).
    bool handleInput(SamplePtr sample, int* result);
    void deliverFrame(AVFrame* frame, double frameIntervalSeconds);
    bool downloadHardwareFrame(AVFrame* frame);
    void resetFields();

    PacketPtr m_pendingPacket;
    bool m_hasPendingPacket = false;
    AVCodecContext* m_codec = nullptr;
    ContinueReadSignal* m_continueRead = nullptr;
    AVFormatContext* m_format = nullptr;
    AVStream* m_stream = nullptr;
    int m_streamIndex = -1;
    CQueue m_input;
    CQueue* m_output = nullptr;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_opened{false};
    std::atomic<int64_t> m_currentPosition{0};
    std::atomic<bool> m_seekPending{false};
    std::atomic<int64_t> m_seekTarget;
    bool m_hardwareRequested = false;
    bool m_hardwareActive = false;
    bool m_deviceLost = false;
    std::function<bool(int32_t)> m_takesTexture;
    int32_t m_textureFormat = 0;
    AVFrame* m_textureFrame = nullptr;  // read from the last packet, not handed on yet
    bool m_hasTextureFrame = false;
    AVBufferPool* m_texturePool = nullptr;  // texture buffers of the open stream's size
    size_t m_textureBytes = 0;
    int m_threads = 0;
    double m_lightPixelRate = DecoderThreadPlan::kLightPixelRate;
    DecoderThreadShare m_threadShare;
    DecoderThreadPlan m_threadPlan;
    std::atomic<int> m_threadCount{0};
    int m_threadsAsked = 0;  // of the open software codec, which may run on fewer
    int m_fixedThreads = 0;  // after a reopen on other threads failed: those that worked, until closed
    double m_frameInterval = 0;   // seconds
    double m_threadCpuSeconds = 0;  // the decoding thread's, at the last frame
    double m_lastFrameSeconds = std::numeric_limits<double>::quiet_NaN();  // stream time of the last frame
    std::atomic<int32_t> m_state{0};
    int m_packetCount = 0;
    int m_frameCount = 0;
};
