#include "sources/CAudioDecoder.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/PlayerTypes.h"
#include "sources/ContinueReadSignal.h"
#include "sources/DecoderInput.h"
#include "sources/MediaUtils.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/samplefmt.h>
}

#include <limits>

namespace {
constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
} // namespace

CAudioDecoder::CAudioDecoder()
    : m_pendingPacket(allocPacket()), m_startTime(kNone), m_nextTime(kNone), m_seekTarget(kNone)
{
}

CAudioDecoder::~CAudioDecoder()
{
    Close();
}

bool CAudioDecoder::Reset()
{
    av_packet_unref(m_pendingPacket.get());
    m_hasPendingPacket = false;
    m_packetCount = 0;
    m_continueRead = nullptr;
    m_startTime = kNone;
    m_startTimeBaseNum = 0;
    m_startTimeBaseDen = 1;
    m_nextTime = kNone;
    m_nextTimeBaseNum = 0;
    m_nextTimeBaseDen = 1;
    avcodec_free_context(&m_codec);
    m_format = nullptr;
    m_stream = nullptr;
    m_streamIndex.store(-1);
    m_output = nullptr;
    m_currentPosition.store(0);
    m_seekPending.store(false);
    m_seekTarget.store(kNone);
    m_running.store(false);
    m_paused.store(false);
    m_opened.store(false);
    m_state.store(PS_READY);
    return true;
}

void CAudioDecoder::Uninit()
{
    Close();
}

void CAudioDecoder::logOpenFailure(const char* format)
{
    PlayerCoreLog::debugLog(format, static_cast<void*>(this), m_format && m_format->url ? m_format->url : "");
}

AVCodecContext* CAudioDecoder::openCodecContext(AVStream* stream, bool switching)
{
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
        PlayerCoreLog::debugLog(switching ? "AudioDecoer[%p] No codec could be found with id %d\n"
                                          : "AudioDecoder[%p] No codec could be found with id %d\n",
                                static_cast<void*>(this), stream->codecpar->codec_id);
        return nullptr;
    }
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    if (!codec)
        return nullptr;
    if (avcodec_parameters_to_context(codec, stream->codecpar) < 0) {
        avcodec_free_context(&codec);
        return nullptr;
    }
    codec->pkt_timebase = stream->time_base;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", 0);
    const int result = avcodec_open2(codec, decoder, &options);
    const AVDictionaryEntry* left = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX);
    if (result >= 0 && left)
        PlayerCoreLog::debugLog("Option %s not found.\n", left->key);
    const bool failed = result < 0 || left;
    av_dict_free(&options);
    if (failed)
        avcodec_free_context(&codec);
    return codec;
}

void CAudioDecoder::takeStartTime(AVStream* stream)
{
    // Inputs that cannot seek by time keep their stream's start as the origin.
    const AVInputFormat* input = m_format->iformat;
    const int flags = AVFMT_NOBINSEARCH | AVFMT_NOGENSEARCH | AVFMT_NO_BYTE_SEEK;
    if (input && (input->flags & flags) && !input->read_seek) {
        m_startTime = stream->start_time;
        m_startTimeBaseNum = stream->time_base.num;
        m_startTimeBaseDen = stream->time_base.den;
    }
}

bool CAudioDecoder::Open(AVFormatContext* format, int streamIndex, ContinueReadSignal* continueRead)
{
    if (!format || streamIndex < 0 || streamIndex >= static_cast<int>(format->nb_streams))
        return false;
    m_state.store(PS_OPENING);
    m_startTime = kNone;
    m_format = format;
    m_streamIndex.store(streamIndex);
    m_continueRead = continueRead;
    AVStream* stream = format->streams[streamIndex];
    m_codec = openCodecContext(stream, false);
    if (!m_codec) {
        m_state.store(PS_OPEN_FAILED);
        logOpenFailure("AudioDecoder[%p] open failed!!! (%s)");
        return false;
    }
    stream->discard = AVDISCARD_DEFAULT;
    m_stream = stream;
    const char* sampleFormat = av_get_sample_fmt_name(m_codec->sample_fmt);
    PlayerCoreLog::debugLog("AudioDecoder[%p] Audio format : Format = %s, Channels = %d, SampleRate = %d",
                            static_cast<void*>(this), sampleFormat ? sampleFormat : "none",
                            m_codec->ch_layout.nb_channels, m_codec->sample_rate);
    m_running.store(true);
    if (m_output) {
        m_input.Init("AudioDecoderInput", CQueue::kUnbounded);
        m_input.Start();
        m_output->Start();
        m_opened.store(true);
        takeStartTime(stream);
    }
    m_state.store(PS_OPENED);
    return true;
}

AVCodecContext* CAudioDecoder::OpenStreamCodec(AVFormatContext* format, int streamIndex)
{
    if (!format || streamIndex < 0 || streamIndex >= static_cast<int>(format->nb_streams))
        return nullptr;
    AVStream* stream = format->streams[streamIndex];
    AVCodecContext* codec = openCodecContext(stream, true);
    if (!codec) {
        logOpenFailure("AudioDecoder[%p] OpenStreamCodec failed!!! (%s)");
        return nullptr;
    }
    stream->discard = AVDISCARD_DEFAULT;
    const char* sampleFormat = av_get_sample_fmt_name(codec->sample_fmt);
    PlayerCoreLog::debugLog("AudioDecoder[%p] Format = %s, Channels = %d, SampleRate = %d",
                            static_cast<void*>(this), sampleFormat ? sampleFormat : "none",
                            codec->ch_layout.nb_channels, codec->sample_rate);
    takeStartTime(stream);
    return codec;
}

void CAudioDecoder::Close()
{
    m_state.store(PS_CLOSING);
    m_running.store(false);
    stopDecoderThread(*this, m_input, m_output);
    if (m_stream)
        m_stream->discard = AVDISCARD_ALL;
    Reset();
    m_state.store(PS_CLOSED);
}

void CAudioDecoder::Play()
{
    if (!m_opened.load())
        return;
    m_state.store(PS_PLAYING);
    m_running.store(true);
    m_paused.store(false);
    if (!IsRunning())
        Start("CAudioDecoder");
}

void CAudioDecoder::Pause()
{
    m_state.store(PS_PAUSED);
    m_paused.store(true);
}

void CAudioDecoder::Seek(int64_t positionMs)
{
    m_seekTarget.store(positionMs);
    m_seekPending.store(true);
}

void CAudioDecoder::receiveFrames()
{
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return;
    while (m_codec && m_running.load()) {
        const int received = avcodec_receive_frame(m_codec, frame);
        if (received == AVERROR(EAGAIN))
            break;
        if (received == AVERROR_EOF) {
            avcodec_flush_buffers(m_codec);
            m_output->Push(CMediaSample::endMarker(0));
            break;
        }
        if (received < 0)
            break;  // a decode error is reported once; the next packet goes on
        const int rate = frame->sample_rate > 0 ? frame->sample_rate : m_codec->sample_rate;
        if (rate <= 0) {
            av_frame_unref(frame);
            continue;
        }
        const AVRational sampleBase{1, rate};
        int64_t timestamp = kNone;
        if (frame->pts != AV_NOPTS_VALUE) {
            const int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
            timestamp = av_rescale_q(frame->pts - start, m_codec->pkt_timebase, sampleBase);
        } else if (m_nextTime != kNone) {
            timestamp = av_rescale_q(m_nextTime, AVRational{m_nextTimeBaseNum, m_nextTimeBaseDen}, sampleBase);
        }
        int64_t position = kNone;
        if (timestamp != kNone) {
            m_nextTime = timestamp + frame->nb_samples;
            m_nextTimeBaseNum = 1;
            m_nextTimeBaseDen = rate;
            position = static_cast<int64_t>(static_cast<double>(timestamp) / rate * 1000);
            m_currentPosition.store(position);
        }
        // The audio render reads the frame's own time stamp, in samples of its rate.
        frame->pts = timestamp == kNone ? AV_NOPTS_VALUE : timestamp;
        const int64_t duration = static_cast<int64_t>(static_cast<double>(frame->nb_samples) / rate * 1000);
        const int64_t target = m_seekTarget.load();
        const bool reachesTarget = position == kNone || target == kNone || position + duration >= target;
        if (m_output && !m_seekPending.load() && reachesTarget) {
            SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_AUDIO);
            if (sample) {
                sample->duration = duration;
                sample->position = position == kNone ? 0 : position;
                m_output->Push(std::move(sample));
            }
        }
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
}

void CAudioDecoder::switchStream(int index)
{
    if (index == m_streamIndex.load())
        return;
    avcodec_free_context(&m_codec);
    if (AVCodecContext* codec = OpenStreamCodec(m_format, index)) {
        m_codec = codec;
        m_streamIndex.store(index);
        m_stream = m_format->streams[index];
    }
    m_output->Flush();
}

void CAudioDecoder::handleInput(SamplePtr sample)
{
    if (sample->streamChanged) {
        switchStream(sample->newStreamIndex);
        return;  // not passed on
    }
    if (sample->endOfStream && sample->endCode != 0) {
        if (m_codec)
            avcodec_flush_buffers(m_codec);
        m_output->Push(std::move(sample));
        return;
    }
    if (sample->control) {
        if (sample->flush) {
            if (m_codec)
                avcodec_flush_buffers(m_codec);
            m_output->Flush();
        } else {
            m_seekTarget.store(kNone);
        }
        m_packetCount = 0;
        m_nextTime = m_startTime;
        m_nextTimeBaseNum = m_startTimeBaseNum;
        m_nextTimeBaseDen = m_startTimeBaseDen;
        m_seekPending.store(false);
        m_output->Push(std::move(sample));
        return;
    }
    // Packets read before a seek are dropped; with no codec (a stream switch
    // that failed) there is nothing to send them to.
    if (m_seekPending.load() || !m_codec)
        return;
    sendDecoderPacket(m_codec, *sample, m_pendingPacket.get(), &m_hasPendingPacket);
    ++m_packetCount;
}

int CAudioDecoder::ThreadProc()
{
    if (!m_format || !m_stream || !m_output)
        return -1;
    while (m_running.load()) {
        if (m_paused.load()) {
            sleepPrecise(1);
            continue;
        }
        receiveFrames();
        if (m_input.Count() == 0 && m_continueRead)
            m_continueRead->signal();
        SamplePtr sample = takeDecoderInput(m_input, m_pendingPacket.get(), &m_hasPendingPacket, SAMPLE_AUDIO);
        if (sample)
            handleInput(std::move(sample));
        else if (m_input.IsAborted())
            sleepPrecise(1);  // running on with an aborted input: never spin
    }
    return 0;
}
