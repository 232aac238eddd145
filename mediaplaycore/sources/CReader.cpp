#include "sources/CReader.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/PlayerTypes.h"
#include "sources/CAudioDecoder.h"
#include "sources/CFileInfo.h"
#include "sources/CQueue.h"
#include "sources/CVideoDecoder.h"
#include "sources/CaptureClock.h"
#include "sources/CaptureSoundInput.h"
#include "sources/CaptureTestSources.h"
#include "sources/MediaInfoLibrary.h"
#include "sources/MediaOpenBounds.h"
#include "sources/MediaOpenRoute.h"
#include "sources/NdiInputFormat.h"

#include "process/OvAlsaCaptureDevices.h"
#include "process/OvV4l2Devices.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <QString>

#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>

namespace {
constexpr int kReadWaitMs = 10;

int64_t monotonicMs()
{
    using namespace std::chrono;
    // +1 keeps 0 free as the "no operation running" mark.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

int readerInterrupt(void* opaque)
{
    return static_cast<const CReader*>(opaque)->ShouldInterrupt() ? 1 : 0;
}

void registerDevicesOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { avdevice_register_all(); });
}

// The V4L2 node a DEVICE name's video part names: a node path, or a card name
// as listed (with ':' written as '_', as the names are built).
bool findVideoNode(const std::string& videoDevice, std::string* path)
{
    const QString wanted = QString::fromStdString(videoDevice);
    for (const OvCaptureDeviceInfo& device : OvV4l2Devices::list()) {
        QString listed = device.name;
        listed.replace(QLatin1Char(':'), QLatin1Char('_'));
        if (device.path == wanted || device.name == wanted || listed == wanted) {
            *path = device.path.toStdString();
            return true;
        }
    }
    return false;
}

// The ALSA device a DEVICE name's audio part names: its hardware name or its
// listed name (':' written as '_' either way, as the names are built).
bool findSoundDevice(const std::string& audioDevice, std::string* hardwareName)
{
    const QString wanted = QString::fromStdString(audioDevice);
    for (const OvCaptureDeviceInfo& device : OvAlsaCaptureDevices::list()) {
        QString node = device.path;
        QString listed = device.name;
        node.replace(QLatin1Char(':'), QLatin1Char('_'));
        listed.replace(QLatin1Char(':'), QLatin1Char('_'));
        if (device.path == wanted || node == wanted || device.name == wanted || listed == wanted) {
            *hardwareName = device.path.toStdString();
            return true;
        }
    }
    return false;
}

bool startsWithChi(const AVStream* stream)
{
    const AVDictionaryEntry* language = av_dict_get(stream->metadata, "language", nullptr, 0);
    return language && std::strncmp(language->value, "chi", 3) == 0;
}
} // namespace

CReader::CReader()
{
    resetFields();
}

CReader::~CReader()
{
    Close();
}

void CReader::resetFields()
{
    m_name.clear();
    m_loopCount.store(1);
    m_seekRequest.store(false);
    m_seekInPlace.store(false);
    m_endOfInput.store(false);
    m_operationStartMs.store(0);
    m_videoIndex.store(-1);
    m_videoStream.store(nullptr);
    m_audioIndex.store(-1);
    m_audioStream.store(nullptr);
    m_format = nullptr;
    m_seekByBytes = -1;
    m_byteLimit = kDefaultByteLimit;
    m_timeoutSeconds.store(5);
    m_audioSwitchRequest.store(false);
    m_state.store(PS_READY);
}

void CReader::SetVideoDecoder(CVideoDecoder* decoder)
{
    if (!decoder && m_videoDecoder) {
        m_videoIndex.store(-1);
        m_videoStream.store(nullptr);
        m_videoDecoder->Close();
    }
    m_videoDecoder = decoder;
}

void CReader::SetAudioDecoder(CAudioDecoder* decoder)
{
    if (!decoder && m_audioDecoder) {
        m_audioIndex.store(-1);
        m_audioStream.store(nullptr);
        m_audioDecoder->Close();
    }
    m_audioDecoder = decoder;
}

void CReader::SetQueues(CQueue* video, CQueue* audio, CQueue* subtitle)
{
    m_videoQueue = video;
    m_audioQueue = audio;
    m_subtitleQueue = subtitle;
}

bool CReader::ShouldInterrupt() const
{
    if (m_abort.load())
        return true;
    const int64_t start = m_operationStartMs.load();
    return start != 0 && monotonicMs() - start >= static_cast<int64_t>(m_timeoutSeconds.load()) * 1000;
}

void CReader::beginOperation()
{
    m_operationStartMs.store(monotonicMs());
}

void CReader::endOperation()
{
    m_operationStartMs.store(0);
}

bool CReader::prepareNamedInput(const std::string& name, MediaNamePrefix prefix, const AVInputFormat** format,
                                std::string* handedName, NameOptions* options)
{
    switch (prefix) {
    case MediaNamePrefix::Ndi: {
        NdiName ndi;
        if (!parseNdiName(name, &ndi))
            return false;
        *format = NdiInputFormat();
        *handedName = ndi.handedName;
        if (!ndi.sourceName.empty() || !ndi.address.empty()) {
            options->emplace_back("ndi_name", ndi.sourceName);
            options->emplace_back("ndi_ip_address", ndi.address);
        }
        options->emplace_back("wait_sources", "3");
        m_timeoutSeconds.store(10);
        return true;
    }
    case MediaNamePrefix::Decklink: {
        CaptureName decklink;
        if (!parseDecklinkName(name, &decklink))
            return false;
        registerDevicesOnce();
        *format = av_find_input_format("decklink");
        if (!*format) {
            PlayerCoreLog::errorLog("Reader::Open DeckLink capture is not available on this system (%s)",
                                    decklink.deviceString.c_str());
            return false;
        }
        *handedName = decklink.deviceString;
        *options = decklink.options;
        return true;
    }
    case MediaNamePrefix::Device:
        return prepareDeviceInput(name, format, handedName, options);
    case MediaNamePrefix::Other:
        *handedName = name;
        return true;
    }
    return false;
}

bool CReader::prepareDeviceInput(const std::string& name, const AVInputFormat** format, std::string* handedName,
                                 NameOptions* options)
{
    CaptureName device;
    if (!parseDeviceName(name, &device) || (device.videoDevice.empty() && device.audioDevice.empty()))
        return false;
    registerDevicesOnce();
    m_timeoutSeconds.store(1);
    *options = device.options;
    std::string videoGraph, audioGraph;
    const bool testSources = CaptureTestSources::Get(&videoGraph, &audioGraph);
    std::string soundNode;
    if (!device.audioDevice.empty()) {
        if (testSources)
            soundNode = audioGraph;
        else if (!findSoundDevice(device.audioDevice, &soundNode))
            PlayerCoreLog::errorLog("Reader::Open no sound capture device named %s", device.audioDevice.c_str());
    }
    const char* soundFormat = testSources ? "lavfi" : "alsa";
    if (!device.videoDevice.empty()) {
        if (testSources) {
            *format = av_find_input_format("lavfi");
            *handedName = videoGraph;
            options->clear();
        } else {
            *format = av_find_input_format("video4linux2");
            if (!findVideoNode(device.videoDevice, handedName)) {
                PlayerCoreLog::errorLog("Reader::Open no video capture device named %s", device.videoDevice.c_str());
                return false;
            }
        }
        // The sound is opened beside the picture once the picture is open;
        // without it the picture is captured alone.
        if (!soundNode.empty()) {
            m_soundFormatName = soundFormat;
            m_soundDeviceName = soundNode;
        }
    } else {
        if (soundNode.empty())
            return false;
        *format = av_find_input_format(soundFormat);
        *handedName = soundNode;
        options->clear();
    }
    if (!*format) {
        PlayerCoreLog::errorLog("Reader::Open the capture input for %s is not available", name.c_str());
        return false;
    }
    return true;
}

void CReader::openCaptureSound(const char* formatName, const std::string& deviceName)
{
    auto clock = std::make_unique<CaptureClock>();
    auto sound = std::make_unique<CaptureSoundInput>();
    if (!sound->Open(formatName, deviceName, clock.get())) {
        PlayerCoreLog::errorLog("Reader::Open %s: the sound device is not opened; the picture is captured alone",
                                m_name.c_str());
        return;
    }
    m_captureClock = std::move(clock);
    m_captureSound = std::move(sound);
}

void CReader::closeCaptureSound()
{
    if (m_captureSound)
        m_captureSound->Close();
    m_captureSound.reset();
    m_captureClock.reset();
}

bool CReader::Open(const std::wstring& wideName)
{
    m_state.store(PS_OPENING);
    const std::string name = QString::fromStdWString(wideName).toStdString();
    m_name = name.substr(0, kMaxMediaNameBytes);
    m_soundFormatName.clear();
    m_soundDeviceName.clear();
    if (!openInput(name)) {
        m_state.store(PS_OPEN_FAILED);
        return false;
    }
    if (!m_soundDeviceName.empty())
        openCaptureSound(m_soundFormatName.c_str(), m_soundDeviceName);
    chooseStreams();
    if (m_videoIndex.load() >= 0 || m_audioIndex.load() >= 0) {
        m_state.store(PS_OPENED);
        return true;
    }
    m_state.store(PS_OPEN_FAILED);
    PlayerCoreLog::debugLog("Reader::Open file open failed!!! (%s)", m_name.c_str());
    return false;
}

bool CReader::openInput(const std::string& name)
{
    const MediaOpenRoute route = routeMediaForOpen(name, MediaNameUse::FileOrCapture);
    if (route.kind == MediaRouteKind::Refused) {
        PlayerCoreLog::errorLog("Reader::Open %s is not opened: %s", name.c_str(), route.reason.c_str());
        return false;
    }
    const MediaNamePrefix prefix =
        route.kind == MediaRouteKind::Capture ? mediaNamePrefix(route.url) : MediaNamePrefix::Other;
    const AVInputFormat* format = nullptr;
    std::string handedName;
    NameOptions options;
    if (!prepareNamedInput(route.url, prefix, &format, &handedName, &options))
        return false;
    if (handedName.size() > kMaxMediaNameBytes)
        return false;

    m_format = avformat_alloc_context();
    if (!m_format)
        return false;
    m_format->interrupt_callback.callback = &readerInterrupt;
    m_format->interrupt_callback.opaque = this;

    const ReaderOpenPlan plan = readerOpenPlan(handedName, prefix);
    if (prefix == MediaNamePrefix::Other)
        m_timeoutSeconds.store(plan.timeoutSeconds);
    if (plan.nonBlocking)
        m_format->flags |= AVFMT_FLAG_NONBLOCK;
    AVDictionary* dictionary = nullptr;
    for (const auto& option : options)
        av_dict_set(&dictionary, option.first.c_str(), option.second.c_str(), 0);
    for (const auto& option : plan.options)
        av_dict_set(&dictionary, option.first.c_str(), option.second.c_str(), AV_DICT_DONT_OVERWRITE);
    applyMediaRoute(route, &dictionary);

    if (plan.timeoutDuringOpen)
        beginOperation();
    int result = avformat_open_input(&m_format, handedName.c_str(), format, &dictionary);
    av_dict_free(&dictionary);
    if (result < 0) {
        endOperation();
        PlayerCoreLog::LogFfmpegError(result);
        m_format = nullptr;  // freed by FFmpeg
        return false;
    }
    av_format_inject_global_side_data(m_format);
    result = probeMediaStreams(m_format);
    endOperation();
    if (result < 0) {
        PlayerCoreLog::LogFfmpegError(result);
        avformat_close_input(&m_format);
        return false;
    }
    // MediaInfo is asked about local files only: a live address would block it.
    if (m_format->duration == AV_NOPTS_VALUE && route.kind == MediaRouteKind::Local) {
        const int64_t duration = MediaInfoDuration(route.localPath);
        if (duration > 0)
            m_format->duration = duration * 1000;
    }
    if (m_format->bit_rate > 0)
        m_byteLimit = std::max<uint64_t>(static_cast<uint64_t>(m_format->bit_rate) / 8 * 10, kMinimumByteLimit);
    if (m_format->pb)
        m_format->pb->eof_reached = 0;
    m_seekByBytes = (m_format->iformat->flags & AVFMT_TS_DISCONT) && std::strcmp("ogg", m_format->iformat->name) != 0
        ? 1
        : 0;
    return true;
}

int CReader::showableVideo(int index) const
{
    if (index < 0)
        return index;
    const std::string refusal = videoSizeRefusal(m_format->streams[index]->codecpar);
    if (refusal.empty())
        return index;
    PlayerCoreLog::errorLog("Reader::Open the picture of %s is not shown: %s", m_name.c_str(), refusal.c_str());
    return -1;
}

void CReader::chooseStreams()
{
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        m_format->streams[i]->discard = AVDISCARD_ALL;

    const int video = showableVideo(av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0));
    if (video >= 0 && !(m_format->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC) && m_videoDecoder
        && m_videoDecoder->Open(m_format, video, &m_continueRead) && m_videoQueue) {
        m_videoIndex.store(video);
        m_videoStream.store(m_format->streams[video]);
    }

    if (m_captureSound) {
        chooseCaptureSound();
        return;
    }
    int audio = -1;
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const AVStream* stream = m_format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (audio < 0)
            audio = static_cast<int>(i);
        if (startsWithChi(stream)) {
            audio = static_cast<int>(i);
            break;
        }
    }
    if (audio >= 0 && m_audioDecoder && m_audioDecoder->Open(m_format, audio, &m_continueRead) && m_audioQueue) {
        m_audioIndex.store(audio);
        m_audioStream.store(m_format->streams[audio]);
    }
}

void CReader::chooseCaptureSound()
{
    AVFormatContext* sound = m_captureSound->Format();
    const int index = m_captureSound->StreamIndex();
    if (m_audioDecoder && m_audioQueue && m_audioDecoder->Open(sound, index, &m_continueRead)) {
        // The index names the stream within the sound's own input.
        m_audioIndex.store(index);
        m_audioStream.store(sound->streams[index]);
        return;
    }
    PlayerCoreLog::errorLog("Reader::Open %s: the captured sound cannot be decoded", m_name.c_str());
    closeCaptureSound();
}

void CReader::Start()
{
    if (m_videoIndex.load() < 0 && m_audioIndex.load() < 0)
        return;
    m_state.store(PS_PLAYING);
    if (!IsRunning())
        CThread::Start("Reader");
    if (m_captureSound && m_audioStream.load() && !m_captureSound->IsRunning())
        m_captureSound->StartReading(m_audioQueue);
}

int64_t CReader::Duration() const
{
    return m_format ? m_format->duration : AV_NOPTS_VALUE;
}

void CReader::Seek(int64_t positionMs)
{
    if (!m_format)
        return;
    const int64_t duration = m_format->duration;
    int64_t target = 0;
    int flags = m_seekFlags.load();
    if (m_seekByBytes != 1 && duration > 0) {
        target = positionMs * 1000;
        if (m_format->start_time != AV_NOPTS_VALUE)
            target += m_format->start_time;
        flags &= ~AVSEEK_FLAG_BYTE;
    } else {
        // A byte position needs both a duration and a size to aim at.
        const int64_t size = m_format->pb ? avio_size(m_format->pb) : -1;
        if (duration <= 0 || duration == AV_NOPTS_VALUE || size <= 0) {
            // The decoders and renders wait for the seek's marker: they get
            // it, and the input plays on from where it is.
            PlayerCoreLog::debugLog("%s: seek to %lld ms made in place, the input has no duration or size",
                                    m_name.c_str(), static_cast<long long>(positionMs));
            if (m_seekRequest.load())
                return;
            m_seekTarget.store(positionMs * 1000);
            m_seekInPlace.store(true);
            m_seekRequest.store(true);
            m_continueRead.signal();
            return;
        }
        const double durationMs = static_cast<double>(duration) * 1000 / 1000000;
        target = static_cast<int64_t>(static_cast<double>(positionMs) / durationMs * static_cast<double>(size));
        flags |= AVSEEK_FLAG_BYTE;
    }
    if (m_seekRequest.load())
        return;
    m_seekTarget.store(target);
    m_seekFlags.store(flags);
    m_seekRequest.store(true);
    m_continueRead.signal();
}

void CReader::Abort()
{
    m_abort.store(true);
}

void CReader::Close()
{
    m_state.store(PS_CLOSING);
    m_abort.store(true);
    Wait();
    if (m_captureSound)
        m_captureSound->StopReading();
    SetVideoDecoder(nullptr);
    SetAudioDecoder(nullptr);
    closeCaptureSound();
    if (m_format)
        avformat_close_input(&m_format);
    resetFields();
    m_abort.store(false);
    m_state.store(PS_CLOSED);
}

int32_t CReader::SelectAudioStream(int32_t index)
{
    if (!m_format || index < 0 || index >= static_cast<int32_t>(m_format->nb_streams)
        || m_format->streams[index]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
        return -1;
    if (index != m_audioIndex.load()) {
        m_requestedAudioIndex.store(index);
        m_audioSwitchRequest.store(true);
    }
    return 0;
}

void CReader::GetBufferedBytes(int32_t* videoBytes, int32_t* audioBytes)
{
    if (videoBytes && m_videoQueue)
        *videoBytes = static_cast<int32_t>(m_videoQueue->Bytes());
    if (audioBytes && m_audioQueue)
        *audioBytes = static_cast<int32_t>(m_audioQueue->Bytes());
}

bool CReader::IsBufferReady()
{
    auto enough = [](const AVStream* stream, const CQueue* queue) {
        return !stream || !queue || queue->IsAborted() || queue->Count() > kPacketsPerStream;
    };
    return enough(m_videoStream.load(), m_videoQueue) && enough(m_audioStream.load(), m_audioQueue);
}

bool CReader::IsEndOfStream()
{
    return m_endOfInput.load();
}

bool CReader::IsStarved()
{
    const int64_t video = m_videoQueue ? m_videoQueue->Bytes() : 0;
    const int64_t audio = m_audioQueue ? m_audioQueue->Bytes() : 0;
    return !m_endOfInput.load() && video == 0 && audio == 0;
}

bool CReader::GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    AVStream* stream = m_videoStream.load();
    if (!stream)
        return false;
    const AVCodecParameters* parameters = stream->codecpar;
    if (pixelFormat)
        *pixelFormat = parameters->format;
    if (width)
        *width = parameters->width;
    if (height)
        *height = parameters->height;
    if (pixelAspect)
        *pixelAspect = videoAspectRatio(m_format, stream);
    return true;
}

bool CReader::GetAudioFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels, int32_t* sampleRate)
{
    const AVStream* stream = m_audioStream.load();
    if (!stream)
        return false;
    const AVCodecParameters* parameters = stream->codecpar;
    const int count = parameters->ch_layout.nb_channels;
    uint64_t layout = parameters->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? parameters->ch_layout.u.mask : 0;
    if (layout == 0 && count > 0) {
        AVChannelLayout standard;
        av_channel_layout_default(&standard, count);
        if (standard.order == AV_CHANNEL_ORDER_NATIVE)
            layout = standard.u.mask;
        av_channel_layout_uninit(&standard);
    }
    if (sampleFormat)
        *sampleFormat = parameters->format;
    if (channelLayout)
        *channelLayout = static_cast<int64_t>(layout);
    if (channels)
        *channels = count;
    if (sampleRate)
        *sampleRate = parameters->sample_rate;
    return true;
}

bool CReader::GetFileInfo(FILE_INFO* info)
{
    return m_format && info && fillFileInfo(m_format, info);
}

bool CReader::NominalFrameRate(int32_t* rate)
{
    if (!m_format)
        return false;
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const AVStream* stream = m_format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        if (rate && stream->avg_frame_rate.num != 0 && stream->avg_frame_rate.den != 0)
            *rate = stream->avg_frame_rate.num / stream->avg_frame_rate.den;
        return true;
    }
    return false;
}

// ---- read loop ----------------------------------------------------------------------------

void CReader::pushToOpenStreams(int32_t endCode, bool endMarker, bool flush, int32_t controlValue, int64_t position)
{
    // Audio first, then video, as every consumer expects.
    for (CQueue* queue : {m_audioStream.load() ? m_audioQueue : nullptr, m_videoStream.load() ? m_videoQueue : nullptr}) {
        if (!queue)
            continue;
        if (endMarker) {
            queue->Push(CMediaSample::endMarker(endCode));
            continue;
        }
        if (flush)
            queue->Flush();
        queue->Push(CMediaSample::controlMarker(flush, controlValue, position));
    }
}

void CReader::applyAudioSwitch()
{
    if (!m_audioSwitchRequest.exchange(false))
        return;
    const int index = m_requestedAudioIndex.load();
    if (index < 0 || index >= static_cast<int>(m_format->nb_streams))
        return;
    if (AVStream* previous = m_audioStream.load())
        previous->discard = AVDISCARD_ALL;
    AVStream* chosen = m_format->streams[index];
    chosen->discard = AVDISCARD_DEFAULT;
    m_audioStream.store(chosen);
    m_audioIndex.store(index);
    if (m_audioQueue)
        m_audioQueue->Push(CMediaSample::streamChangedMarker(index));
}

void CReader::applySeek()
{
    const int64_t target = m_seekTarget.load();
    if (m_seekInPlace.exchange(false)) {
        // Nothing queued is dropped: it is what follows where the input is.
        pushToOpenStreams(0, false, false, CONTROL_SEEK, target);
        m_seekRequest.store(false);
        return;
    }
    beginOperation();
    const int result = avformat_seek_file(m_format, -1, std::numeric_limits<int64_t>::min(), target,
                                          std::numeric_limits<int64_t>::max(), m_seekFlags.load());
    endOperation();
    if (result < 0)
        PlayerCoreLog::debugLog("%s: error while seeking\n", m_name.c_str());
    // Whatever the result, the consumers resynchronise on the marker.
    pushToOpenStreams(0, false, true, CONTROL_SEEK, target);
    m_seekRequest.store(false);
    m_endOfInput.store(false);
}

bool CReader::streamNeedsPackets(AVStream* stream, CQueue* queue) const
{
    return stream && queue && !queue->IsAborted() && queue->Count() <= kPacketsPerStream;
}

bool CReader::readOnePacket()
{
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return false;
    beginOperation();
    const int result = av_read_frame(m_format, packet);
    endOperation();
    if (result < 0) {
        av_packet_free(&packet);
        handleReadFailure(result);
        return false;
    }
    m_endOfInput.store(false);
    if (m_captureSound) {
        // A capture's sound comes from its own input; here only the picture counts.
        if (packet->stream_index == m_videoIndex.load() && m_videoQueue) {
            m_captureClock->Retime(0, packet, m_format->streams[packet->stream_index], CaptureClock::MonotonicUs());
            m_videoQueue->Push(CMediaSample::fromPacket(packet, SAMPLE_VIDEO));
        }
    } else if (packet->stream_index == m_videoIndex.load() && m_videoQueue) {
        m_videoQueue->Push(CMediaSample::fromPacket(packet, SAMPLE_VIDEO));
    } else if (packet->stream_index == m_audioIndex.load() && m_audioQueue) {
        m_audioQueue->Push(CMediaSample::fromPacket(packet, SAMPLE_AUDIO));
    }
    av_packet_free(&packet);
    return true;
}

void CReader::handleReadFailure(int result)
{
    const bool atEnd = result == AVERROR_EOF || (m_format->pb && avio_feof(m_format->pb)) || result == AVERROR(EIO);
    if (!atEnd && !m_endOfInput.load())
        return;
    // Every pass ends with its end marker.
    if (atEnd && !m_endOfInput.load())
        pushToOpenStreams(result == AVERROR(EIO) ? AVERROR(EIO) : 0, true, false, 0, 0);
    const int32_t loops = m_loopCount.load();
    if (loops == 1) {
        m_endOfInput.store(true);
        return;
    }
    // A pass that another follows is no end of the input: whoever asks
    // meanwhile is not told the stream ended.
    if (loops > 1)
        m_loopCount.store(loops - 1);
    beginOperation();
    avformat_seek_file(m_format, -1, std::numeric_limits<int64_t>::min(), 0, std::numeric_limits<int64_t>::max(),
                       m_seekFlags.load());
    endOperation();
    pushToOpenStreams(0, false, false, CONTROL_LOOP, 0);
    m_endOfInput.store(false);
}

int CReader::ThreadProc()
{
    while (!m_abort.load()) {
        applyAudioSwitch();
        if (m_seekRequest.load())
            applySeek();
        int64_t buffered = 0;
        for (CQueue* queue : {m_videoQueue, m_audioQueue, m_subtitleQueue})
            if (queue)
                buffered += queue->Bytes();
        const bool wanted = static_cast<uint64_t>(buffered) <= m_byteLimit
            && (streamNeedsPackets(m_videoStream.load(), m_videoQueue)
                || streamNeedsPackets(m_audioStream.load(), m_audioQueue));
        if (wanted) {
            if (readOnePacket())
                continue;
            if (m_format->pb && m_format->pb->error) {
                PlayerCoreLog::LogFfmpegError(m_format->pb->error);
                if (!m_endOfInput.load()) {
                    pushToOpenStreams(m_format->pb->error, true, false, 0, 0);
                    m_endOfInput.store(true);
                }
                break;
            }
        }
        m_continueRead.waitFor(kReadWaitMs);
    }
    return 0;
}
