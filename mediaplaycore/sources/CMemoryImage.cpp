#include "sources/CMemoryImage.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "interfaces/MaxTextureSize.h"
#include "sources/MediaFrames.h"
#include "sources/MediaUtils.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr int kAskAgainMs = 10;

bool hasRectangle(const MemoryImageRequest& answer)
{
    return answer.left != 0 || answer.top != 0 || answer.right != 0 || answer.bottom != 0;
}
} // namespace

CMemoryImage::CMemoryImage() : CLivePictureSource("MemoryImageOutput", "MemoryImage") {}

CMemoryImage::~CMemoryImage()
{
    Close();
}

void CMemoryImage::ResetOwnFields()
{
    m_live = false;
    m_pictureCame = false;
    m_currentPosition.store(0);
}

bool CMemoryImage::Open(const wchar_t* name, int32_t width, int32_t height, int64_t playTime, bool live)
{
    if (width > MaxTextureSize::width() || height > MaxTextureSize::height()) {
        PlayerCoreLog::errorLog("CMemoryImage::Open %dx%d is larger than the largest texture %dx%d", width, height,
                                MaxTextureSize::width(), MaxTextureSize::height());
        return false;
    }
    m_name = name ? name : L"";
    m_playProperty.playtime = playTime;
    m_live = live;
    m_state.store(PS_OPENING);
    m_width = width;
    m_height = height;
    openQueue();
    m_opened.store(true);
    return true;
}

CBaseInputSource* CMemoryImage::Clone()
{
    auto* clone = new (std::nothrow) CMemoryImage();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    return finishClone(clone, clone->Open(m_name.c_str(), m_width, m_height, m_playProperty.playtime, m_live));
}

std::string CMemoryImage::answerProblem(const MemoryImageRequest& answer, int32_t maxWidth, int32_t maxHeight)
{
    const int32_t bytesPerPixel = bytesPerPixelOfColourType(answer.colourType);
    if (pixelFormatOfColourType(answer.colourType) == AV_PIX_FMT_NONE)
        return "unknown colour type";
    if (answer.width <= 0 || answer.height <= 0 || answer.width > maxWidth || answer.height > maxHeight)
        return "picture size outside 1 x 1 to the largest texture";
    int32_t copyWidth = answer.width;
    if (hasRectangle(answer)) {
        if (answer.left < 0 || answer.top < 0 || answer.right <= answer.left || answer.bottom <= answer.top
            || answer.right > answer.width || answer.bottom > answer.height)
            return "changed rectangle outside the picture";
        copyWidth = answer.right - answer.left;
    }
    if (answer.stride != 0 && int64_t(answer.stride) < int64_t(copyWidth) * bytesPerPixel)
        return "rows shorter than the picture";
    return {};
}

int CMemoryImage::ThreadProc()
{
    MemoryImageRequest record{};
    SamplePtr prepared;
    while (m_running.load()) {
        if (m_state.load() != PS_PLAYING) {
            sleepPrecise(kAskAgainMs);
            continue;
        }
        if (!askHost(&record, &prepared)) {
            sleepPrecise(kAskAgainMs);
            continue;
        }
        if (record.data || record.end || (prepared && prepared->frame())) {
            takeAnswer(&record, std::move(prepared));
            continue;  // the next picture is asked for at once
        }
        sleepPrecise(kAskAgainMs);
    }
    return 0;
}

bool CMemoryImage::askHost(MemoryImageRequest* record, SamplePtr* prepared)
{
    auto* host = static_cast<IVideoPlayerCallback*>(Hook());
    const bool seek = m_seekRequested.load();
    if (!((host && record->end == 0) || seek))
        return false;
    record->time += record->duration;
    record->fullPictureWanted = seek || !m_pictureCame ? 1 : 0;
    if (seek) {
        putSeekMarker();
        m_seekRequested.store(false);
        record->time = m_seekPosition.load();
    }
    record->data = nullptr;
    if (!host)
        return false;
    if (!*prepared)
        prepared->reset(new (std::nothrow) CMediaSample());
    if (!*prepared)
        return false;
    // The owner is the file that plays this source, set as its engine side:
    // the host knows it by its file interface, which sits elsewhere in it.
    auto* owner = static_cast<IFileRender*>(GetOwner());
    host->OnFileImageRequest(owner ? dynamic_cast<IOrvaneFile*>(owner) : nullptr, record, prepared->get());
    return true;
}

AVFrame* CMemoryImage::copyAnswer(MemoryImageRequest* record)
{
    const std::string problem = answerProblem(*record, MaxTextureSize::width(), MaxTextureSize::height());
    if (!problem.empty()) {
        log("CMemoryImage: picture refused: %s", problem.c_str());
        return nullptr;
    }
    const int32_t bytesPerPixel = bytesPerPixelOfColourType(record->colourType);
    if (record->stride == 0)
        record->stride = record->width * bytesPerPixel;
    // A changed rectangle starts at the data pointer, whatever its left edge.
    const bool rectangle = hasRectangle(*record);
    const int32_t width = rectangle ? record->right - record->left : record->width;
    const int32_t height = rectangle ? record->bottom - record->top : record->height;
    AVFrame* frame = allocVideoFrame(width, height, 16, pixelFormatOfColourType(record->colourType));
    if (!frame)
        return nullptr;
    const size_t rowBytes = size_t(width) * size_t(bytesPerPixel);
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(frame->data[0] + size_t(row) * size_t(frame->linesize[0]),
                    record->data + size_t(row) * size_t(record->stride), rowBytes);
    return frame;
}

void CMemoryImage::takeAnswer(MemoryImageRequest* record, SamplePtr prepared)
{
    if (record->end) {
        m_queue.Push(CMediaSample::endMarker(0));
        m_endOfStream.store(true);
    }
    SamplePtr sample;
    if (record->data) {
        AVFrame* frame = copyAnswer(record);
        if (!frame)
            return;
        sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
        av_frame_free(&frame);
    } else if (prepared && prepared->frame()) {
        sample = std::move(prepared);
    }
    if (!sample)
        return;
    m_pictureCame = true;
    m_width = record->width;
    m_height = record->height;
    if (record->right != 0 && record->bottom != 0) {
        // The frame names where it goes in a picture of the full size.
        AVFrame* frame = sample->frame();
        frame->crop_left = size_t(std::max(record->left, 0));
        frame->crop_top = size_t(std::max(record->top, 0));
        frame->crop_right = size_t(std::max(record->width, 0));
        frame->crop_bottom = size_t(std::max(record->height, 0));
    }
    sample->position = record->time;
    sample->duration = record->duration;
    m_queue.Push(std::move(sample));
    m_currentPosition.store(record->time);
}
