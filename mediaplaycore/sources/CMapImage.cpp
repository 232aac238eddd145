#include "sources/CMapImage.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/MaxTextureSize.h"
#include "sources/MediaFrames.h"
#include "sources/MediaUtils.h"
#include "spout/OvMapImageLayout.h"
#include "spout/OvSharedWords.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QString>

#include <cstring>
#include <new>

namespace Layout = OvMapImageLayout;

namespace {
constexpr int kNotReadySleepMs = 10;
constexpr int kEmptySlotSleepMs = 1;
// The worker looks at its running flag at least this often while it waits for a picture.
constexpr int kSemaphoreWaitMs = 100;
constexpr uint32_t kDefaultWidth = 1920;
constexpr uint32_t kDefaultHeight = 1080;

std::string utf8(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}
} // namespace

CMapImage::CMapImage() : CLivePictureSource("MapImageOutput", "MemoryImage") {}

CMapImage::~CMapImage()
{
    Close();
}

void CMapImage::ResetOwnFields()
{
    m_semaphore.close();
    m_memory.Close();
    m_header = nullptr;
    m_window = 0;
    m_slotsTaken.store(0);
}

bool CMapImage::openShared()
{
    if (!m_semaphore.open(Layout::semaphoreName(utf8(m_eventName)))) {
        PlayerCoreLog::errorLog("CMapImage::Open %s", m_semaphore.lastError().c_str());
        return false;
    }
    if (!m_memory.Open(utf8(m_mapName))) {
        PlayerCoreLog::errorLog("CMapImage::Open %s", m_memory.LastError().c_str());
        return false;
    }
    uint8_t* header = m_memory.View();
    if (m_memory.ReadableSize() < Layout::kHeaderBytes
        || OvSharedWords::load32(header, Layout::kMarkerOffset) != Layout::kMarker) {
        PlayerCoreLog::errorLog("CMapImage::Open the shared block %s is not a picture exchange",
                                utf8(m_mapName).c_str());
        return false;
    }
    const Layout::Slot first = Layout::readSlot(header, 0);
    const uint32_t width = first.width ? first.width : kDefaultWidth;
    const uint32_t height = first.height ? first.height : kDefaultHeight;
    if (width > uint32_t(MaxTextureSize::width()) || height > uint32_t(MaxTextureSize::height())) {
        PlayerCoreLog::errorLog("CMapImage::Open %ux%u is larger than the largest texture", width, height);
        return false;
    }
    m_width = int32_t(width);
    m_height = int32_t(height);
    m_pixelFormat = AV_PIX_FMT_BGR0;
    m_header = header;
    OvSharedWords::store32(header, Layout::kHoldOffset, 1);
    OvSharedWords::store32(header, Layout::kAttachedOffset, 1);
    return true;
}

bool CMapImage::Open(const wchar_t* name, const wchar_t* eventName, const wchar_t* mapName, HWND window)
{
    log("CMapImage::Open");
    m_name = name ? name : L"";
    m_eventName = eventName ? eventName : L"";
    m_mapName = mapName ? mapName : L"";
    m_window = window;
    m_state.store(PS_OPENING);
    m_width = m_height = 0;
    if (!openShared() || m_width == 0 || m_height == 0)
        return false;
    openQueue();
    m_opened.store(true);
    return true;
}

CBaseInputSource* CMapImage::Clone()
{
    auto* clone = new (std::nothrow) CMapImage();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    return finishClone(clone, clone->Open(m_name.c_str(), m_eventName.c_str(), m_mapName.c_str(), m_window));
}

int CMapImage::ThreadProc()
{
    int index = 0;
    int64_t time = 0;
    while (m_running.load() && m_header) {
        if (m_state.load() != PS_PLAYING || OvSharedWords::load32(m_header, Layout::kHoldOffset) != 0) {
            sleepPrecise(kNotReadySleepMs);
            continue;
        }
        if (m_seekRequested.exchange(false)) {
            putSeekMarker();
            time = m_seekPosition.load();
        }
        if (!m_semaphore.wait(kSemaphoreWaitMs) || !m_running.load())
            continue;
        if (Layout::readSlot(m_header, index).filled == 0) {
            sleepPrecise(kEmptySlotSleepMs);  // a release without a picture costs one wait
            continue;
        }
        takeSlot(index, time);
        index ^= 1;
        OvSharedWords::store32(m_header, Layout::kNextOffset, uint32_t(index));
    }
    return 0;
}

void CMapImage::takeSlot(int index, int64_t time)
{
    const Layout::Slot slot = Layout::readSlot(m_header, index);
    const std::string problem =
        Layout::slotProblem(slot, m_memory.ReadableSize(), MaxTextureSize::width(), MaxTextureSize::height());
    AVFrame* frame = nullptr;
    if (!problem.empty())
        log("CMapImage: slot %d refused: %s", index, problem.c_str());
    else
        frame = allocVideoFrame(int(slot.width), int(slot.height), 16, AV_PIX_FMT_BGR0);
    if (frame) {
        m_width = int32_t(slot.width);
        m_height = int32_t(slot.height);
        const size_t rowBytes = size_t(slot.width) * Layout::kBytesPerPixel;
        const uint8_t* pixels = m_header + slot.dataOffset;
        for (uint32_t row = 0; row < slot.height; ++row)
            std::memcpy(frame->data[0] + size_t(row) * size_t(frame->linesize[0]),
                        pixels + size_t(row) * slot.stride, rowBytes);
        putPicture(frame, time, 0);
        m_currentPosition.store(time);
        av_frame_free(&frame);
    }
    // The slot is given back whether or not its picture could be used.
    const size_t slotBase = Layout::kSlotOffsets[index];
    OvSharedWords::store32(m_header, slotBase + Layout::kSlotFilled, 0);
    OvSharedWords::store32(m_header, Layout::kTakenOffset,
                           OvSharedWords::load32(m_header, Layout::kTakenOffset) + 1);
    ++m_slotsTaken;
}

void CMapImage::Close()
{
    log("CMapImage::Close");
    m_opened.store(false);
    m_state.store(PS_CLOSING);
    m_running.store(false);
    // Wakes a worker waiting for a picture; the semaphore stays open until it has ended.
    m_semaphore.post();
    m_queue.Abort();
    Wait();
    m_semaphore.close();
    if (m_header)
        OvSharedWords::store32(m_header, Layout::kAttachedOffset, 0);
    m_queue.Close();
    m_header = nullptr;
    m_memory.Close();
    m_state.store(PS_CLOSED);
}
