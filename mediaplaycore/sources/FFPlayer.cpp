#include "sources/FFPlayer.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoRender.h"

extern "C" {
#include <libavutil/avutil.h>
}

#include <QString>

FFPlayer::FFPlayer()
{
    log("FFPlayer::FFPlayer");
}

FFPlayer::~FFPlayer()
{
    log("FFPlayer::~FFPlayer");
    m_reader.Close();
}

bool FFPlayer::Reset()
{
    return true;
}

void FFPlayer::Uninit()
{
    Close();
}

bool FFPlayer::Open(const wchar_t* name)
{
    CheckThread(m_openThreadId, "FFPlayer::Open");
    log("FFPlayer::Open");
    m_name = name ? name : L"";
    m_videoDecoder.SetHardwareDecoding(HardwareDecoding());
    std::weak_ptr<IVideoRender> renderer = Renderer();
    m_videoDecoder.SetTextureCheck([renderer](int32_t format) {
        const std::shared_ptr<IVideoRender> r = renderer.lock();
        return r && r->TakesTextureFormat(format);
    });
    m_reader.SetVideoDecoder(&m_videoDecoder);
    m_videoQueue.Init("VideoRenderInput", kVideoQueueDepth);
    m_videoDecoder.SetOutputQueue(&m_videoQueue);
    m_reader.SetAudioDecoder(&m_audioDecoder);
    m_audioQueue.Init("AudioRenderInput", kAudioQueueDepth);
    m_audioDecoder.SetOutputQueue(&m_audioQueue);
    m_reader.SetQueues(m_videoDecoder.InputQueue(), m_audioDecoder.InputQueue(), nullptr);
    m_videoAttached = m_audioAttached = true;
    const bool opened = m_reader.Open(m_name);
    m_opened.store(opened);
    m_playProperty.playtime = GetDuration();
    m_state.store(opened ? PS_OPENED : PS_OPEN_FAILED);
    return opened;
}

CBaseInputSource* FFPlayer::Clone()
{
    log("FFPlayer::Clone");
    auto* clone = new (std::nothrow) FFPlayer();
    if (!clone)
        return nullptr;
    clone->SetThreads(m_openThreadId, m_playThreadId);
    return finishClone(clone, clone->Open(m_name.c_str()));
}

void FFPlayer::Abort()
{
    log("FFPlayer::Abort");
    CBaseInputSource::Abort();
    m_reader.Abort();
}

void FFPlayer::Close()
{
    CheckThread(m_openThreadId, "FFPlayer::Close");
    log("FFPlayer::Close");
    m_opened.store(false);
    m_state.store(PS_CLOSING);
    m_reader.Close();
    m_state.store(PS_CLOSED);
}

void FFPlayer::Play()
{
    CheckThread(m_playThreadId, "FFPlayer::Play");
    log("FFPlayer::Play");
    if (!m_opened.load())
        return;
    m_state.store(PS_PLAYING);
    m_videoDecoder.Play();
    m_audioDecoder.Play();
    m_reader.Start();
}

// The decoders run as Play runs them; the source's own state stays opened
// until the render thread's Play, which then finds them running.
void FFPlayer::StartReadingAhead()
{
    CheckThread(m_openThreadId, "FFPlayer::StartReadingAhead");
    log("FFPlayer::StartReadingAhead");
    if (!m_opened.load())
        return;
    m_videoDecoder.Play();
    m_audioDecoder.Play();
    m_reader.Start();
}

void FFPlayer::Pause()
{
    CheckThread(m_playThreadId, "FFPlayer::Pause");
    log("FFPlayer::Pause");
    if (!m_opened.load())
        return;
    m_state.store(PS_PAUSED);
    m_videoDecoder.Pause();
    m_audioDecoder.Pause();
    m_reader.Start();  // reading goes on while paused
}

void FFPlayer::Seek(int64_t position)
{
    CheckThread(m_playThreadId, "FFPlayer::Seek");
    log("FFPlayer::Seek");
    if (!m_opened.load())
        return;
    m_seekRequested.store(true);
    m_seekPosition.store(position);
    m_videoDecoder.Seek(position);
    m_audioDecoder.Seek(position);
    m_reader.Seek(position);
}

int64_t FFPlayer::GetCurrentPosition()
{
    log("FFPlayer::GetCurrentPosition");
    if (!m_opened.load())
        return 0;
    if (m_videoDecoder.HasVideo())
        return m_videoDecoder.CurrentPosition();
    if (m_audioDecoder.IsOpened())
        return m_audioDecoder.GetCurrentPosition();
    return 0;
}

int64_t FFPlayer::GetDuration()
{
    if (!m_opened.load())
        return 0;
    const int64_t duration = m_reader.Duration();
    return duration == AV_NOPTS_VALUE || duration <= 0 ? 0 : duration * 1000 / 1000000;
}

int32_t FFPlayer::GetSourceKind()
{
    return sourceKindOfName(QString::fromStdWString(m_name).toStdString(), GetDuration());
}

void FFPlayer::GetBufferedBytes(int32_t* videoBytes, int32_t* audioBytes)
{
    m_reader.GetBufferedBytes(videoBytes, audioBytes);
}

bool FFPlayer::IsBufferReady()
{
    return m_reader.IsBufferReady();
}

CQueue* FFPlayer::GetVideoQueue()
{
    return m_opened.load() && m_videoAttached && m_videoDecoder.HasVideo() ? &m_videoQueue : nullptr;
}

CQueue* FFPlayer::GetAudioQueue()
{
    return m_opened.load() && m_audioAttached && m_audioDecoder.IsOpened() ? &m_audioQueue : nullptr;
}

bool FFPlayer::GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect)
{
    return m_reader.GetVideoFormat(pixelFormat, width, height, pixelAspect);
}

bool FFPlayer::GetAudioFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels, int32_t* sampleRate)
{
    return m_reader.GetAudioFormat(sampleFormat, channelLayout, channels, sampleRate);
}

bool FFPlayer::GetFileInfo(FILE_INFO* info)
{
    log("FFPlayer::GetFileInfo");
    return m_reader.GetFileInfo(info);
}

void FFPlayer::SetPlayProperty(const PLAY_PROPERTY* property)
{
    log("FFPlayer::SetPlayProperty");
    CBaseInputSource::SetPlayProperty(property);
}

void FFPlayer::EnableStream(bool video, bool audio)
{
    log("FFPlayer::EnableStream");
    if (!m_opened.load())
        return;
    // A detached decoder is not attached again.
    if (!video && m_videoAttached) {
        m_reader.SetVideoDecoder(nullptr);
        m_videoAttached = false;
    }
    if (!audio && m_audioAttached) {
        m_reader.SetAudioDecoder(nullptr);
        m_audioAttached = false;
    }
}

void FFPlayer::OnDeviceLost()
{
    m_videoDecoder.OnDeviceLost();
}

void FFPlayer::OnDeviceReset()
{
    m_videoDecoder.OnDeviceReset();
}

void FFPlayer::SetLoopCount(int32_t count)
{
    m_reader.SetLoopCount(count);
}

bool FFPlayer::IsEndOfStream()
{
    return m_reader.IsEndOfStream();
}

bool FFPlayer::IsStarved()
{
    return m_reader.IsStarved();
}

int32_t FFPlayer::SetStream(int32_t audioIndex)
{
    m_reader.SelectAudioStream(audioIndex);
    return 0;
}

int32_t FFPlayer::GetStream(int32_t* videoIndex, int32_t* audioIndex)
{
    if (videoIndex)
        *videoIndex = 0;
    if (audioIndex)
        *audioIndex = m_reader.AudioStreamIndex();
    return 0;
}

bool FFPlayer::NominalFrameRate(int32_t* rate)
{
    return m_reader.NominalFrameRate(rate);
}
