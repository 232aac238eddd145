#pragma once
// The source of one still picture file. It decodes the picture once through
// the general decoder and hands it to the video render as a single sample that
// lasts the item's play time, followed by an end marker. After a seek, and
// after the renderer's device was reset, it sends the same frame again (by
// reference, without decoding or copying). No sound.
#include "engine/CThread.h"
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"
#include "sources/IImageDecoder.h"

#include <string>

struct AVFrame;

class CImageDecoder : public CBaseInputSource, public CThread {
public:
    static constexpr int32_t kQueueDepth = 3;

    CImageDecoder();
    ~CImageDecoder() override;

    // Answers true even when the picture cannot be read: IsOpened and
    // GetVideoFormat tell whether it could.
    virtual bool Open(const wchar_t* name);

    bool Reset() override;
    void Uninit() override {}
    CBaseInputSource* Clone() override;
    void Close() override;
    void Play() override;
    void Pause() override;
    void Reserved11() override {}
    void Reserved12() override {}
    int64_t GetDuration() override { return 0; }
    int32_t GetSourceKind() override { return SOURCE_KIND_LOCAL_FILE; }
    CQueue* GetVideoQueue() override { return &m_output; }
    CQueue* GetAudioQueue() override { return nullptr; }
    bool GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect) override;
    bool GetAudioFormat(int32_t*, int64_t*, int32_t*, int32_t*) override { return false; }
    bool GetFileInfo(FILE_INFO*) override { return false; }
    void OnDeviceLost() override;
    void OnDeviceReset() override;

    const std::wstring& Path() const { return m_path; }

protected:
    int ThreadProc() override;

private:
    void startProducer(int32_t state, const char* label);
    bool PushImage();
    void EndOfStream();
    void releaseDecoder();

    std::wstring m_path;
    CQueue m_output;
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_pixelAspect = 1.0f;
    int32_t m_pixelFormat = -1;
    ImageDecoderPtr m_decoder;
    AVFrame* m_cachedFrame = nullptr;  // producer thread only, until Close has joined it
};

// Writes a fully transparent picture of that size in the format its extension
// names (ignoring case). False, with a log line, when it cannot be written.
bool SaveBlankPicture(const wchar_t* path, int32_t width, int32_t height);
