#include "sources/CLivePictureSource.h"

#include "sources/MediaUtils.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {
constexpr int kNotPlayingSleepMs = 10;
}

CLivePictureSource::CLivePictureSource(const char* queueName, const char* workerName)
    : m_queueName(queueName), m_workerName(workerName)
{
    m_seekPosition.store(-1);
}

CLivePictureSource::~CLivePictureSource()
{
    // The owner closes first; this only catches an owner that did not.
    if (CThread::IsRunning())
        Close();
}

bool CLivePictureSource::Reset()
{
    ResetState();
    m_state.store(PS_READY);
    m_width = m_height = 0;
    m_pixelFormat = -1;
    m_seekPosition.store(-1);
    m_running.store(true);
    ResetOwnFields();
    return true;
}

void CLivePictureSource::openQueue()
{
    m_queue.Init(m_queueName, kQueueDepth);
    m_queue.Start();
}

void CLivePictureSource::startWorker()
{
    if (!CThread::IsRunning())
        Start(m_workerName);
}

void CLivePictureSource::playOrPause(int32_t state)
{
    if (!m_opened.load())
        return;
    m_state.store(state);
    m_running.store(true);
    startWorker();
}

void CLivePictureSource::Play()
{
    playOrPause(PS_PLAYING);
}

void CLivePictureSource::Pause()
{
    playOrPause(PS_PAUSED);
}

void CLivePictureSource::Seek(int64_t position)
{
    m_seekPosition.store(position);
    m_seekRequested.store(true);
    m_endOfStream.store(false);
}

void CLivePictureSource::Close()
{
    m_opened.store(false);
    m_state.store(PS_CLOSING);
    m_running.store(false);
    m_queue.Abort();
    Wait();
    m_queue.Close();
    ReleaseResources();
    m_state.store(PS_CLOSED);
}

bool CLivePictureSource::GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect)
{
    if (pixelFormat)
        *pixelFormat = m_pixelFormat;
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
    if (pixelAspect)
        *pixelAspect = 1.0f;
    return true;
}

void CLivePictureSource::putSeekMarker()
{
    m_queue.Flush();
    m_queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 0));
}

bool CLivePictureSource::putPicture(AVFrame* frame, int64_t pts, int64_t duration)
{
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
    if (!sample)
        return false;
    sample->position = pts;
    sample->duration = duration;
    return m_queue.Push(std::move(sample)) == 1;
}

int CLivePictureSource::ThreadProc()
{
    while (m_running.load()) {
        if (m_state.load() != PS_PLAYING) {
            sleepPrecise(kNotPlayingSleepMs);
            continue;
        }
        if (m_seekRequested.exchange(false))
            putSeekMarker();
        Produce();
    }
    return 0;
}
