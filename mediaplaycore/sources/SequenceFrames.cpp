#include "sources/SequenceFrames.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/FileInfo.h"
#include "sources/ImageDecoderFactory.h"
#include "engine/PictureFramePool.h"

#include "comlite/OvUsableProcessors.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

#include <QString>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <filesystem>
#include <new>

namespace {
constexpr size_t kMaxPathBytes = 4096;
constexpr uint32_t kMaxFrameRate = 1000;
constexpr auto kSequenceIdleStep = std::chrono::milliseconds(1);

// Decoders to try per kind, in order: the fast library first, then the general one.
const std::vector<int32_t> kCandidates[SequenceFrames::KIND_COUNT] = {
    {IMAGE_DECODER_LIBPNG, IMAGE_DECODER_GENERAL},
    {IMAGE_DECODER_TURBOJPEG, IMAGE_DECODER_GENERAL},
    {IMAGE_DECODER_GENERAL},
    {IMAGE_DECODER_GENERAL},
};

const std::map<std::string, int32_t>& extensionTable()
{
    static const std::map<std::string, int32_t> table = {
        {"png", SequenceFrames::KIND_PNG},
        {"jpg", SequenceFrames::KIND_JPG},
        {"tif", SequenceFrames::KIND_TIF},
        {"bmp", SequenceFrames::KIND_BMP},
    };
    return table;
}

int64_t framePosition(int64_t index, uint32_t rate)
{
    return index * 1000 / rate;
}
} // namespace

SequenceFrames::SequenceFrames()
{
    m_chosen.fill(-1);
}

SequenceFrames::~SequenceFrames()
{
    Close();
}

bool SequenceFrames::Reset()
{
    Close();
    ResetState();
    m_folder.clear();
    m_frameRate.store(kDefaultFrameRate);
    m_width = m_height = 0;
    m_nextFrame = 0;
    m_output.reset();
    m_stopReader.store(false);
    m_stopOutput.store(false);
    m_reader.reset();
    m_outputThread.reset();
    m_chosen.fill(-1);
    return true;
}

std::vector<SequenceFrames::FrameEntry> SequenceFrames::listFrames(const std::string& folder)
{
    std::vector<FrameEntry> frames;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        // Folders (and pipes, devices) named like pictures are not frames.
        if (!entries->is_regular_file(error))
            continue;
        std::string path = folder + "/" + entries->path().filename().string();
        const size_t dot = path.rfind('.');
        if (dot == std::string::npos)
            continue;
        const auto kind = extensionTable().find(path.substr(dot + 1));
        if (kind == extensionTable().end())
            continue;
        if (path.size() + 1 > kMaxPathBytes)
            path.clear();
        if (frames.size() == kMaxFrames) {
            PlayerCoreLog::errorLog("sequence frame: %s holds more than %zu pictures; the rest are left out",
                                    folder.c_str(), kMaxFrames);
            break;
        }
        frames.push_back({std::move(path), kind->second});
    }
    std::sort(frames.begin(), frames.end(), [](const FrameEntry& a, const FrameEntry& b) { return a.path < b.path; });
    return frames;
}

bool SequenceFrames::chooseDecoders()
{
    m_chosen.fill(-1);
    bool sized = false;
    for (const FrameEntry& frame : m_frames) {
        const auto kind = static_cast<size_t>(frame.kind);
        if (m_chosen[kind] != -1)
            continue;
        for (int32_t type : kCandidates[kind]) {
            ImageDecoderPtr probe = createImageDecoder(type, Renderer());
            int32_t width = 0, height = 0;
            const bool works = probe && probe->Open(frame.path.c_str())
                               && probe->GetInfo(&width, &height, nullptr, nullptr) && width > 0 && height > 0;
            if (probe)
                probe->Close();
            if (!works)
                continue;
            m_chosen[kind] = type;
            if (!sized) {
                m_width = width;
                m_height = height;
                sized = true;
            }
            break;
        }
        if (m_chosen[kind] == -1) {
            PlayerCoreLog::debugLog("sequence frame: Try Decode %s failed", frame.path.c_str());
            return false;
        }
    }
    return true;
}

bool SequenceFrames::Open(const wchar_t* folder)
{
    m_state.store(PS_OPENING);
    const std::string path = QString::fromWCharArray(folder ? folder : L"").toStdString();
    m_frames = listFrames(path);
    if (m_frames.empty() || !chooseDecoders()) {
        m_frames.clear();
        m_output.reset();
        m_state.store(PS_OPEN_FAILED);
        return false;
    }
    m_output = std::make_shared<CQueue>();
    m_output->Init("SequenceFramesDecoderOutput", kQueueDepth);
    m_output->Start();
    m_state.store(PS_OPENED);
    m_opened.store(true);
    m_folder = folder;
    // One decoder per usable processor: more would hold their files and frames while they wait for a core.
    m_workerCount = OvUsableProcessors();
    return true;
}

void SequenceFrames::SetFrameRate(uint32_t framesPerSecond)
{
    const uint32_t rate = std::clamp(framesPerSecond, 1u, kMaxFrameRate);
    if (rate != framesPerSecond)
        log("SequenceFrames::SetFrameRate %u is outside 1..%u; %u is used", framesPerSecond, kMaxFrameRate, rate);
    m_frameRate.store(rate);
}

CBaseInputSource* SequenceFrames::Clone()
{
    auto* clone = new (std::nothrow) SequenceFrames();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    return finishClone(clone, clone->Open(m_folder.c_str()));
}

void SequenceFrames::Play()
{
    if (m_state.load() == PS_OPENED) {
        m_running.store(true);
        m_stopReader.store(false);
        m_stopOutput.store(false);
        m_pool.start(m_workerCount);
        m_outputThread = std::make_shared<std::thread>(&SequenceFrames::outputLoop, this);
        m_reader = std::make_shared<std::thread>(&SequenceFrames::readerLoop, this);
    }
    m_state.store(PS_PLAYING);
}

void SequenceFrames::pushMarker(std::unique_ptr<CMediaSample> marker)
{
    if (!marker) {
        PlayerCoreLog::debugLog("sequence frame: there is no memory space");
        return;
    }
    m_pool.pushResult(ThreadPool::SharedSample(marker.release()));
}

int SequenceFrames::submitFrame(size_t index)
{
    const FrameEntry& entry = m_frames[index];
    ImageDecoderPtr decoder = createImageDecoder(m_chosen[static_cast<size_t>(entry.kind)], Renderer());
    if (decoder)
        decoder->SetFramePool(m_framePool);
    if (!decoder || !decoder->Open(entry.path.c_str())) {
        PlayerCoreLog::debugLog("sequence frame: Open %s failed", entry.path.c_str());
        return AVERROR(EINVAL);
    }
    if (!decoder->Load()) {
        PlayerCoreLog::debugLog("sequence frame: Buffer %s failed", entry.path.c_str());
        return AVERROR(EINVAL);
    }
    const int64_t position = framePosition(static_cast<int64_t>(index), m_frameRate.load());
    decoder->SetPts(position);
    // Decoded and closed on a pool worker; the sample keeps the frame's time as its position.
    return m_pool.submitDecode([decoder, position]() -> ThreadPool::SharedSample {
        AVFrame* frame = nullptr;
        const bool decoded = decoder->Decode(&frame) && frame;
        decoder->Close();
        if (!decoded) {
            PlayerCoreLog::debugLog("sequence frame: image %s decode failed", decoder->Path().c_str());
            return nullptr;
        }
        ThreadPool::SharedSample sample(CMediaSample::fromFrame(frame, SAMPLE_VIDEO).release());
        av_frame_free(&frame);
        if (sample)
            sample->position = position;
        return sample;
    });
}

void SequenceFrames::readerLoop()
{
    int endCode = 0;
    while (!m_stopReader.load()) {
        if (m_seekRequested.exchange(false)) {
            m_nextFrame = std::max<int64_t>(0, int64_t(m_frameRate.load()) * m_seekPosition.load() / 1000);
            m_pool.clearResults();
            pushMarker(CMediaSample::controlMarker(true, CONTROL_SEEK, 0));
        }
        if (m_nextFrame >= static_cast<int64_t>(m_frames.size())) {
            std::this_thread::sleep_for(kSequenceIdleStep);
            continue;
        }
        const auto index = static_cast<size_t>(m_nextFrame++);
        endCode = submitFrame(index);
        if (endCode != 0)
            break;
        if (index + 1 == m_frames.size()) {
            pushMarker(CMediaSample::endMarker(0));
            m_nextFrame = 0;
            pushMarker(CMediaSample::controlMarker(false, CONTROL_LOOP, 0));
        }
    }
    if (endCode != 0 && !m_stopReader.load() && !m_stopOutput.load())
        pushMarker(CMediaSample::endMarker(endCode));
}

void SequenceFrames::outputLoop()
{
    int code = 0;
    while (!m_stopOutput.load()) {
        ThreadPool::SharedSample result;
        code = m_pool.takeResult(&result);
        if (code != 0)
            break;
        auto sample = std::make_unique<CMediaSample>();
        sample->swap(*result);
        if (sample->isFrame()) {
            sample->duration = 1000 / m_frameRate.load();
            m_currentPosition.store(sample->position);
        }
        m_output->Push(std::move(sample));
    }
    if (!m_stopReader.load() && !m_stopOutput.load()) {
        m_output->Push(CMediaSample::endMarker(code));
        m_endOfStream.store(true);
    }
}

void SequenceFrames::Close()
{
    if (!m_opened.load())
        return;
    m_stopOutput.store(true);
    if (m_output)
        m_output->Abort();
    m_pool.stop();
    m_pool.clearResults();
    if (m_output)
        m_output->Close();
    if (m_outputThread && m_outputThread->joinable())
        m_outputThread->join();
    m_stopReader.store(true);
    if (m_reader && m_reader->joinable())
        m_reader->join();
    m_frames.clear();
    m_opened.store(false);
}

int64_t SequenceFrames::GetDuration()
{
    return static_cast<int64_t>(m_frames.size()) * 1000 / m_frameRate.load();
}

bool SequenceFrames::GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect)
{
    if (pixelFormat)
        *pixelFormat = -1;
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
    if (pixelAspect)
        *pixelAspect = 1.0f;
    return true;
}

bool SequenceFrames::GetFileInfo(FILE_INFO* info)
{
    if (!info || !m_opened.load())
        return false;
    // The duration field carries the number of pictures; the caller applies its own rate.
    info->duration = static_cast<int64_t>(m_frames.size());
    info->videoCount = 1;
    info->audioCount = 0;
    FILE_VIDEO_INFO& video = info->video[0];
    video.width = m_width;
    video.height = m_height;
    video.frameRate = 1.0f;
    video.pixelAspect = 1.0f;
    video.streamIndex = 0;
    return true;
}

std::wstring SequenceFrames::GetStatistics()
{
    wchar_t line[64];
    std::swprintf(line, sizeof line / sizeof line[0], L"%-15ls = %d/%d", L"ReadQueue",
                  static_cast<int>(m_pool.pendingResults()), m_workerCount);
    return line;
}

void SequenceFrames::OnDeviceLost()
{
    log("SequenceFrames::OnDeviceLost");
    // A pending seek may still reach the reader before the results are dropped.
    while (m_running.load() && m_seekRequested.load() && m_reader && !m_stopReader.load())
        std::this_thread::sleep_for(kSequenceIdleStep);
    m_pool.clearResults();
}

void SequenceFrames::OnDeviceReset()
{
    log("SequenceFrames::OnDeviceReset");
    m_seekRequested.store(true);
}
