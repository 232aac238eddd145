#pragma once
// The source for a video capture device chosen by its place in the system's
// list of video inputs (V4L2 devices here). Opens the device through FFmpeg's
// video4linux2 input, decodes its pictures on the thread "VideoCaptureDecoder"
// and hands them on through a three-deep queue. No sound, no duration.
#include "engine/CThread.h"
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"

#include <atomic>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;

struct CaptureDeviceRecord {
    int32_t index = 0;
    std::wstring friendlyName;  // at most 127 characters
    std::wstring displayName;   // the device node, at most 255 characters
};

class CVideoCaptureDecoder : public CThread, public CBaseInputSource {
public:
    static constexpr int32_t kQueueDepth = 3;

    CVideoCaptureDecoder();
    ~CVideoCaptureDecoder() override;

    // The name is not used: the device is chosen by its index.
    virtual bool Open(int32_t deviceIndex, const wchar_t* name);
    // Rebuilds the process-wide device list and answers a copy of it.
    static std::vector<CaptureDeviceRecord> enumerateVideoCaptureDevices();
    // Where device nodes are looked for ("/dev"); tests point it elsewhere.
    static void SetDeviceFolder(const std::string& folder);

    bool Reset() override;
    void Uninit() override;
    CBaseInputSource* Clone() override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void Reserved11() override {}
    void Reserved12() override {}
    int64_t GetDuration() override { return 0; }
    int32_t GetSourceKind() override { return SOURCE_KIND_LIVE; }
    CQueue* GetVideoQueue() override { return &m_output; }
    CQueue* GetAudioQueue() override { return nullptr; }
    bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect) override;
    bool GetAudioFormat(int32_t*, int64_t*, int32_t*, int32_t*) override { return false; }
    bool GetFileInfo(FILE_INFO*) override { return false; }

    int32_t DeviceIndex() const { return m_deviceIndex; }
    const std::wstring& DeviceName() const { return m_deviceName; }
    bool StopRequested() const { return m_stopRequest.load(); }

protected:
    int ThreadProc() override;

private:
    bool openDevice(const std::string& path);
    void decodePacket(struct AVPacket* packet, struct AVFrame* frame, double frameIntervalMs, bool* ended);

    std::atomic<bool> m_stopRequest{false};
    int32_t m_deviceIndex = -1;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_pixelFormat = -1;
    int32_t m_streamIndex = -1;
    std::wstring m_deviceName;
    CQueue m_output;
    AVCodecContext* m_codec = nullptr;
    AVFormatContext* m_format = nullptr;
};
