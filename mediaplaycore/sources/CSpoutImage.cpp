#include "sources/CSpoutImage.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/MaxTextureSize.h"
#include "sources/MediaFrames.h"
#include "sources/MediaUtils.h"
#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutLibrary.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QString>

#include <chrono>
#include <new>

namespace {
constexpr int kIdleSleepMs = 10;
constexpr size_t kNameBytes = 256;
}

CSpoutImage::CSpoutImage() : CLivePictureSource("SpoutImageOutput", "SpoutImage") {}

CSpoutImage::~CSpoutImage()
{
    Close();
}

void CSpoutImage::ResetOwnFields()
{
    m_senderName.clear();
    m_direct3DMode = false;
    m_currentPosition.store(0);
}

bool CSpoutImage::Open(const wchar_t* name)
{
    m_name = name ? name : L"";
    m_senderName = QString::fromStdWString(m_name).toStdString().substr(0, kNameBytes - 1);
    m_state.store(PS_OPENING);
    openQueue();
    m_opened.store(true);
    {
        std::lock_guard<std::mutex> lock(m_openLock);
        m_openAnswered = false;
    }
    startWorker();
    std::unique_lock<std::mutex> lock(m_openLock);
    if (!m_openSignal.wait_for(lock, std::chrono::milliseconds(kOpenTimeoutMs), [this] { return m_openAnswered; })) {
        PlayerCoreLog::errorLog("CSpoutImage::Open the receiver for %s did not start in %d ms", m_senderName.c_str(),
                                kOpenTimeoutMs);
        m_running.store(false);
        return false;
    }
    return m_running.load();
}

CBaseInputSource* CSpoutImage::Clone()
{
    auto* clone = new (std::nothrow) CSpoutImage();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    return finishClone(clone, clone->Open(m_name.c_str()));
}

void CSpoutImage::Play()
{
    // The worker runs since the open.
    if (!m_opened.load())
        return;
    m_state.store(PS_PLAYING);
}

void CSpoutImage::Pause()
{
    if (!m_opened.load())
        return;
    m_state.store(PS_PAUSED);
}

void CSpoutImage::signalOpened()
{
    {
        std::lock_guard<std::mutex> lock(m_openLock);
        m_openAnswered = true;
    }
    m_openSignal.notify_all();
}

bool CSpoutImage::setUpReceiver(OvSpoutLibrary* library)
{
    uint32_t width = 0, height = 0, format = 0;
    uintptr_t share = 0;
    library->senderInfo(m_senderName.c_str(), &width, &height, &share, &format);
    m_width = int32_t(width);
    m_height = int32_t(height);
    library->setReceiverLimits(MaxTextureSize::width(), MaxTextureSize::height());
    if (!library->openGLSharingAvailable()) {
        library->useDirect3D9(true);
        m_direct3DMode = library->handOverDirect3D9(nullptr, nullptr);
    }
    return library->createReceiver(m_senderName.c_str(), &width, &height, false);
}

void CSpoutImage::receiveOne(OvSpoutLibrary* library, uint32_t* width, uint32_t* height)
{
    AVFrame* frame = nullptr;
    if (!m_direct3DMode && *width > 0 && *height > 0)
        frame = allocVideoFrame(int(*width), int(*height), 1, AV_PIX_FMT_RGBA);
    // Without a frame the call only learns the sender's size for the next pass.
    const bool received = library->receiveIntoMemory(m_senderName.c_str(), width, height,
                                                     frame ? frame->data[0] : nullptr,
                                                     OvSpoutFrameHeader::kFormatRGBA, false, 0);
    if (received && frame)
        putPicture(frame, 0, 0);
    else
        sleepPrecise(kIdleSleepMs);
    av_frame_free(&frame);
}

int CSpoutImage::ThreadProc()
{
    OvSpoutLibrary* library = GetSpout();
    // Only a failure is written here: a Close may already have cleared the flag.
    if (!(library && setUpReceiver(library)))
        m_running.store(false);
    signalOpened();
    uint32_t width = uint32_t(m_width), height = uint32_t(m_height);
    while (m_running.load()) {
        if (m_state.load() != PS_PLAYING) {
            sleepPrecise(kIdleSleepMs);
            continue;
        }
        if (m_seekRequested.exchange(false))
            putSeekMarker();
        receiveOne(library, &width, &height);
    }
    if (library) {
        library->releaseReceiver();
        library->release();
    }
    return 0;
}
