#include "sources/CImageDecoder.h"

#include "engine/PlayerCoreLog.h"
#include "sources/CGdiDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <chrono>
#include <new>
#include <thread>

namespace {
constexpr auto kPictureIdleStep = std::chrono::milliseconds(1);
}

CImageDecoder::CImageDecoder() = default;

CImageDecoder::~CImageDecoder()
{
    // The owner closes first; this only catches an owner that did not.
    if (CThread::IsRunning())
        Close();
    releaseDecoder();
}

bool CImageDecoder::Reset()
{
    ResetState();
    m_width = m_height = 0;
    m_pixelAspect = 1.0f;
    m_pixelFormat = -1;
    SetRenderer(nullptr);
    m_decoder.reset();
    m_cachedFrame = nullptr;
    return true;
}

bool CImageDecoder::Open(const wchar_t* name)
{
    log("CImageDecoder::Open");
    m_state.store(PS_OPENING);
    m_path = name ? name : L"";
    auto decoder = std::make_shared<CGdiDecoder>();
    decoder->SetRender(Renderer());
    const QByteArray path = QString::fromStdWString(m_path).toUtf8();
    if (decoder->Open(path.constData())) {
        decoder->GetInfo(&m_width, &m_height, &m_pixelAspect, &m_pixelFormat);
        if (!decoder->Load())
            log("CImageDecoder::Open the file could not be read into memory; it is decoded from disk");
        m_decoder = std::move(decoder);
        m_opened.store(true);
        m_output.Init("ImageDecoderOutput", kQueueDepth);
        m_output.Start();
    } else {
        decoder->Close();
        PlayerCoreLog::debugLog("CImageDecoder::Open %s is not a readable picture", path.constData());
    }
    return true;
}

CBaseInputSource* CImageDecoder::Clone()
{
    auto* clone = new (std::nothrow) CImageDecoder();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    const bool opened = clone->Open(m_path.c_str()) && clone->IsOpened();
    return finishClone(clone, opened);
}

void CImageDecoder::startProducer(int32_t state, const char* label)
{
    log("%s", label);
    if (!m_opened.load())
        return;
    m_state.store(state);
    m_running.store(true);
    if (!CThread::IsRunning())
        Start("CImageDecoder");
}

void CImageDecoder::Play()
{
    startProducer(PS_PLAYING, "CImageDecoder::Play");
}

void CImageDecoder::Pause()
{
    // A paused picture is still delivered.
    startProducer(PS_PAUSED, "CImageDecoder::Pause");
}

int CImageDecoder::ThreadProc()
{
    PushImage();
    EndOfStream();
    while (m_running.load()) {
        if (!m_seekRequested.exchange(false)) {
            std::this_thread::sleep_for(kPictureIdleStep);
            continue;
        }
        log("CImageDecoder::Flush");
        m_output.Flush();
        m_output.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 0));
        PushImage();
        EndOfStream();
    }
    return 0;
}

bool CImageDecoder::PushImage()
{
    log("CImageDecoder::PushImage");
    if (!m_cachedFrame && m_decoder && !m_decoder->Decode(&m_cachedFrame))
        m_cachedFrame = nullptr;
    if (!m_cachedFrame)
        return false;
    AVFrame* frame = av_frame_clone(m_cachedFrame);
    if (!frame)
        return false;
    const int64_t playTime = m_playProperty.playtime;
    const int64_t position = m_seekPosition.load();
    frame->key_frame = 1;
    frame->pts = 0;
    frame->pkt_duration = playTime;
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
    av_frame_free(&frame);
    if (!sample)
        return false;
    sample->position = position;
    sample->duration = playTime - position > 0 ? playTime - position : playTime;
    m_output.Push(std::move(sample));
    m_currentPosition.store(position);
    return true;
}

void CImageDecoder::EndOfStream()
{
    log("CImageDecoder::EndOfStream");
    m_output.Push(CMediaSample::endMarker(0));
    m_endOfStream.store(true);
}

void CImageDecoder::Close()
{
    log("CImageDecoder::Close");
    m_opened.store(false);
    m_running.store(false);
    m_state.store(PS_CLOSING);
    m_output.Abort();
    Wait();
    m_output.Close();
    releaseDecoder();
    m_state.store(PS_CLOSED);
}

void CImageDecoder::releaseDecoder()
{
    if (m_decoder)
        m_decoder->Close();
    m_decoder.reset();
    av_frame_free(&m_cachedFrame);
}

bool CImageDecoder::GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect)
{
    if (m_state.load() == PS_CLOSED)
        return false;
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

void CImageDecoder::OnDeviceLost()
{
    log("CImageDecoder::OnDeviceLost");
    // A pending flush step may finish before the queue is emptied.
    while (m_running.load() && m_seekRequested.load() && CThread::IsRunning())
        std::this_thread::sleep_for(kPictureIdleStep);
    m_output.Flush();
}

void CImageDecoder::OnDeviceReset()
{
    log("CImageDecoder::OnDeviceReset");
    m_seekRequested.store(true);
}

bool SaveBlankPicture(const wchar_t* path, int32_t width, int32_t height)
{
    const QString file = QString::fromWCharArray(path ? path : L"");
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
    if (width <= 0 || height <= 0 || !QImageWriter::supportedImageFormats().contains(suffix)) {
        PlayerCoreLog::errorLog("SaveBlankPicture: no %dx%d picture can be written as %s", width, height,
                                file.toUtf8().constData());
        return false;
    }
    QImage picture(width, height, QImage::Format_ARGB32);
    if (picture.isNull())
        return false;
    picture.fill(Qt::transparent);
    QImageWriter writer(file, suffix);
    if (writer.write(picture))
        return true;
    PlayerCoreLog::errorLog("SaveBlankPicture %s: %s", file.toUtf8().constData(),
                            writer.errorString().toUtf8().constData());
    return false;
}
