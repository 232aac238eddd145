// The engine's input half: stream state, "read_thread", stream open and
// close, and the three decoder threads.
#include "player/VideoState.h"

#include "sources/MediaOpenBounds.h"
#include "sources/MediaOpenRoute.h"

extern "C" {
#include <libavutil/time.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cmath>
#include <cstring>

namespace PlayerEngine {
namespace {

constexpr int kMaxQueueBytes = 15 * 1024 * 1024;
constexpr int kMinFrames = 25;

// Network inputs may take longer to answer than local files.
constexpr int kNetworkOpenTimeLimitMs = 10000;

int decodeInterrupt(void* argument)
{
    const VideoState* is = static_cast<VideoState*>(argument);
    const int64_t deadline = is->openDeadlineUs.load();
    return is->abortRequest || (deadline != 0 && av_gettime_relative() >= deadline);
}

bool hasEnoughPackets(AVStream* stream, int streamIndex, const PlayerPacketQueue& queue)
{
    return streamIndex < 0 || queue.aborted() || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
        || (queue.packetCount() > kMinFrames
            && (!queue.duration() || av_q2d(stream->time_base) * queue.duration() > 1.0));
}

bool isRealtime(AVFormatContext* format)
{
    const char* name = format->iformat->name;
    if (!strcmp(name, "rtp") || !strcmp(name, "rtsp") || !strcmp(name, "sdp"))
        return true;
    return format->pb && (!strncmp(format->url, "rtp:", 4) || !strncmp(format->url, "udp:", 4));
}

int queuePicture(VideoState* is, AVFrame* source, double pts, double duration, int64_t pos, int serial)
{
    PlayerFrame* slot = is->pictq.peekWritable();
    if (!slot)
        return -1;
    slot->sar = source->sample_aspect_ratio;
    slot->uploaded = false;
    slot->width = source->width;
    slot->height = source->height;
    slot->format = source->format;
    slot->pts = pts;
    slot->duration = duration;
    slot->pos = pos;
    slot->serial = serial;
    av_frame_move_ref(slot->frame, source);
    is->pictq.push();
    return 0;
}

// Late pictures are dropped before queueing while the audio clock leads.
bool dropEarly(VideoState* is, double pts)
{
    if (std::isnan(pts))
        return false;
    const double diff = pts - masterClock(is);
    return !std::isnan(diff) && std::fabs(diff) < PlayerClock::kNoSyncThreshold && diff < 0
        && is->viddec.packetSerial() == is->vidclk.serial() && is->videoq.packetCount();
}

int videoThread(void* argument)
{
    VideoState* is = static_cast<VideoState*>(argument);
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return AVERROR(ENOMEM);
    const AVRational timeBase = is->videoSt.load()->time_base;
    const AVRational frameRate = av_guess_frame_rate(is->format, is->videoSt, nullptr);
    for (;;) {
        const int got = is->viddec.decodeFrame(frame, nullptr);
        if (got < 0)
            break;
        if (!got)
            continue;
        const double pts = frame->pts == AV_NOPTS_VALUE ? NAN : frame->pts * av_q2d(timeBase);
        frame->sample_aspect_ratio = av_guess_sample_aspect_ratio(is->format, is->videoSt, frame);
        if (dropEarly(is, pts)) {
            av_frame_unref(frame);
            continue;
        }
        const double duration = frameRate.num && frameRate.den ? av_q2d(AVRational{frameRate.den, frameRate.num}) : 0;
        if (queuePicture(is, frame, pts, duration, frame->pkt_pos, is->viddec.packetSerial()) < 0)
            break;
    }
    av_frame_free(&frame);
    return 0;
}

int audioThread(void* argument)
{
    VideoState* is = static_cast<VideoState*>(argument);
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return AVERROR(ENOMEM);
    for (;;) {
        const int got = is->auddec.decodeFrame(frame, nullptr);
        if (got < 0)
            break;
        if (!got)
            continue;
        PlayerFrame* slot = is->sampq.peekWritable();
        if (!slot)
            break;
        const AVRational sampleBase{1, frame->sample_rate};
        slot->pts = frame->pts == AV_NOPTS_VALUE ? NAN : frame->pts * av_q2d(sampleBase);
        slot->pos = frame->pkt_pos;
        slot->serial = is->auddec.packetSerial();
        slot->duration = av_q2d(AVRational{frame->nb_samples, frame->sample_rate});
        av_frame_move_ref(slot->frame, frame);
        is->sampq.push();
    }
    av_frame_free(&frame);
    return 0;
}

int subtitleThread(void* argument)
{
    VideoState* is = static_cast<VideoState*>(argument);
    for (;;) {
        PlayerFrame* slot = is->subpq.peekWritable();
        if (!slot)
            break;
        const int got = is->subdec.decodeFrame(nullptr, &slot->sub);
        if (got < 0)
            break;
        if (got && slot->sub.format == 0) {
            slot->pts = slot->sub.pts != AV_NOPTS_VALUE ? slot->sub.pts / double(AV_TIME_BASE) : 0;
            slot->serial = is->subdec.packetSerial();
            slot->width = is->subdec.context()->width;
            slot->height = is->subdec.context()->height;
            slot->uploaded = false;
            is->subpq.push();
        } else if (got) {
            avsubtitle_free(&slot->sub);  // text subtitles are not shown
        }
    }
    return 0;
}

void requestLoopSeek(VideoState* is)
{
    if (is->loop != 1 && (!is->loop || --is->loop) && is->seekRequest == kSeekIdle) {
        const int64_t start = is->format->start_time != AV_NOPTS_VALUE ? is->format->start_time : 0;
        postSeek(is, start, 0);
    }
}

void performSeek(VideoState* is)
{
    const int64_t target = is->seekTarget;
    if (avformat_seek_file(is->format, -1, INT64_MIN, target, INT64_MAX, is->seekFlags) < 0) {
        av_log(nullptr, AV_LOG_ERROR, "%s: error while seeking\n", is->format->url);
    } else {
        if (is->audioStream >= 0) {
            is->audioq.flush();
            is->audioq.put(PlayerPacketQueue::flushMarker());
        }
        if (is->subtitleStream >= 0) {
            is->subtitleq.flush();
            is->subtitleq.put(PlayerPacketQueue::flushMarker());
        }
        if (is->videoStream >= 0) {
            is->videoq.flush();
            is->videoq.put(PlayerPacketQueue::flushMarker());
        }
        if (is->seekFlags & AVSEEK_FLAG_BYTE)
            is->extclk.set(NAN, 0);
        else
            is->extclk.set(target / double(AV_TIME_BASE), 0);
    }
    is->seekRequest = kSeekIdle;
    is->eof = 0;
    if (is->paused)
        stepToNextFrame(is);
}

bool decodersDone(VideoState* is)
{
    const bool audioDone = !is->audioSt
        || (is->auddec.finished() == is->audioq.serial() && is->sampq.remaining() == 0);
    const bool videoDone = !is->videoSt
        || (is->viddec.finished() == is->videoq.serial() && is->pictq.remaining() == 0);
    return audioDone && videoDone;
}

// Opens the container and its streams; the state word becomes 2. Negative on failure.
int openInput(VideoState* is, AVDictionary** formatOptions)
{
    const MediaOpenRoute route = routeMediaForOpen(is->fileName, MediaNameUse::File);
    if (route.kind == MediaRouteKind::Refused) {
        av_log(nullptr, AV_LOG_ERROR, "%s: %s\n", is->fileName, route.reason.c_str());
        return AVERROR(EINVAL);
    }
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        av_log(nullptr, AV_LOG_FATAL, "Could not allocate context.\n");
        return AVERROR(ENOMEM);
    }
    format->interrupt_callback.callback = decodeInterrupt;
    format->interrupt_callback.opaque = is;
    bool scanAllPmtsSet = false;
    if (!av_dict_get(*formatOptions, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE)) {
        av_dict_set(formatOptions, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
        scanAllPmtsSet = true;
    }
    applyMediaRoute(route, formatOptions);
    const int limitMs = route.kind == MediaRouteKind::Local ? kMediaOpenTimeLimitMs : kNetworkOpenTimeLimitMs;
    is->openDeadlineUs.store(av_gettime_relative() + int64_t(limitMs) * 1000);
    int result = avformat_open_input(&format, route.url.c_str(), nullptr, formatOptions);
    if (scanAllPmtsSet)
        av_dict_set(formatOptions, "scan_all_pmts", nullptr, AV_DICT_MATCH_CASE);
    if (result < 0) {
        is->openDeadlineUs.store(0);
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        if (av_strerror(result, text, sizeof text) < 0)
            snprintf(text, sizeof text, "%s", strerror(AVUNERROR(result)));
        av_log(nullptr, AV_LOG_ERROR, "%s: %s\n", is->fileName, text);
        return result;
    }
    is->format = format;
    av_format_inject_global_side_data(format);
    if (is->findStreamInfo && probeMediaStreams(format) < 0)
        av_log(nullptr, AV_LOG_WARNING, "%s: could not find codec parameters\n", is->fileName);
    is->openDeadlineUs.store(0);
    if (format->pb)
        format->pb->eof_reached = 0;

    if (is->seekByBytes < 0)
        is->seekByBytes = !!(format->iformat->flags & AVFMT_TS_DISCONT) && strcmp("ogg", format->iformat->name);
    is->maxFrameDuration = (format->iformat->flags & AVFMT_TS_DISCONT) ? 10.0 : 3600.0;
    is->realtime = isRealtime(format);

    int chosen[AVMEDIA_TYPE_NB];
    for (int& index : chosen)
        index = -1;
    if (!is->videoDisabled)
        chosen[AVMEDIA_TYPE_VIDEO] = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (!is->audioDisabled)
        chosen[AVMEDIA_TYPE_AUDIO] =
            av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, chosen[AVMEDIA_TYPE_VIDEO], nullptr, 0);
    if (!is->videoDisabled && !is->subtitleDisabled)
        chosen[AVMEDIA_TYPE_SUBTITLE] = av_find_best_stream(
            format, AVMEDIA_TYPE_SUBTITLE, -1,
            chosen[AVMEDIA_TYPE_AUDIO] >= 0 ? chosen[AVMEDIA_TYPE_AUDIO] : chosen[AVMEDIA_TYPE_VIDEO], nullptr, 0);
    // Cover art is no picture to play: such files play as sound only.
    if (chosen[AVMEDIA_TYPE_VIDEO] >= 0
        && (format->streams[chosen[AVMEDIA_TYPE_VIDEO]]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        chosen[AVMEDIA_TYPE_VIDEO] = -1;
    if (chosen[AVMEDIA_TYPE_VIDEO] >= 0) {
        const std::string refusal = videoSizeRefusal(format->streams[chosen[AVMEDIA_TYPE_VIDEO]]->codecpar);
        if (!refusal.empty()) {
            av_log(nullptr, AV_LOG_ERROR, "%s: the picture is not shown: %s\n", is->fileName, refusal.c_str());
            chosen[AVMEDIA_TYPE_VIDEO] = -1;
        }
    }

    is->showVideo = true;
    is->audioOpenResult = chosen[AVMEDIA_TYPE_AUDIO] >= 0 ? streamComponentOpen(is, chosen[AVMEDIA_TYPE_AUDIO]) : -1;
    if (is->audioOpenResult < 0)
        is->audioOpenResult = -1;
    is->videoOpenResult = chosen[AVMEDIA_TYPE_VIDEO] >= 0 ? streamComponentOpen(is, chosen[AVMEDIA_TYPE_VIDEO]) : -1;
    if (is->videoOpenResult < 0)
        is->videoOpenResult = -1;
    if (chosen[AVMEDIA_TYPE_SUBTITLE] >= 0)
        streamComponentOpen(is, chosen[AVMEDIA_TYPE_SUBTITLE]);

    if (is->videoStream < 0 && is->audioStream < 0) {
        av_log(nullptr, AV_LOG_FATAL, "Failed to open file '%s' or configure filtergraph\n", is->fileName);
        return -1;
    }
    if (is->infiniteBuffer < 0 && is->realtime)
        is->infiniteBuffer = 1;
    is->formatDuration = format->duration;
    is->formatStartTime = format->start_time;
    is->formatSize = format->pb ? avio_size(format->pb) : -1;
    is->state = ENGINE_OPENED;
    return 0;
}

int readThread(void* argument)
{
    VideoState* is = static_cast<VideoState*>(argument);
    SDL_mutex* waitMutex = SDL_CreateMutex();
    AVPacket* packet = av_packet_alloc();
    AVDictionary* formatOptions = nullptr;
    int result = 0;
    is->videoStream = is->audioStream = is->subtitleStream = -1;
    is->eof = 0;
    if (!waitMutex || !packet) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateMutex(): %s\n", SDL_GetError());
        result = AVERROR(ENOMEM);
    } else {
        result = openInput(is, &formatOptions);
    }

    while (result >= 0 && !is->abortRequest) {
        AVFormatContext* format = is->format;
        if (is->paused != is->lastPaused) {
            is->lastPaused = is->paused;
            if (is->paused)
                is->readPauseResult = av_read_pause(format);
            else
                av_read_play(format);
        }
        if (is->paused
            && (!strcmp(format->iformat->name, "rtsp") || (format->pb && !strncmp(is->fileName, "mmsh:", 5)))) {
            SDL_Delay(10);
            continue;
        }
        if (is->seekRequest == kSeekPosted)
            performSeek(is);

        if (is->infiniteBuffer < 1
            && (is->audioq.byteSize() + is->videoq.byteSize() + is->subtitleq.byteSize() > kMaxQueueBytes
                || (hasEnoughPackets(is->audioSt, is->audioStream, is->audioq)
                    && hasEnoughPackets(is->videoSt, is->videoStream, is->videoq)
                    && hasEnoughPackets(is->subtitleSt, is->subtitleStream, is->subtitleq)))) {
            SDL_LockMutex(waitMutex);
            SDL_CondWaitTimeout(is->continueReadThread, waitMutex, 10);
            SDL_UnlockMutex(waitMutex);
            continue;
        }
        if (!is->paused && decodersDone(is))
            requestLoopSeek(is);

        const int read = av_read_frame(format, packet);
        if (read < 0) {
            if ((read == AVERROR_EOF || avio_feof(format->pb)) && !is->eof) {
                if (is->videoStream >= 0)
                    is->videoq.putEmpty(is->videoStream);
                if (is->audioStream >= 0)
                    is->audioq.putEmpty(is->audioStream);
                if (is->subtitleStream >= 0)
                    is->subtitleq.putEmpty(is->subtitleStream);
                is->eof = 1;
            }
            if (format->pb && format->pb->error)
                break;
            SDL_LockMutex(waitMutex);
            SDL_CondWaitTimeout(is->continueReadThread, waitMutex, 10);
            SDL_UnlockMutex(waitMutex);
            continue;
        }
        is->eof = 0;
        if (packet->stream_index == is->audioStream)
            is->audioq.put(packet);
        else if (packet->stream_index == is->videoStream
                 && !(is->videoSt.load()->disposition & AV_DISPOSITION_ATTACHED_PIC))
            is->videoq.put(packet);
        else if (packet->stream_index == is->subtitleStream)
            is->subtitleq.put(packet);
        else
            av_packet_unref(packet);
    }

    if (result < 0)
        is->state = ENGINE_OPEN_FAILED;
    av_packet_free(&packet);
    av_dict_free(&formatOptions);
    if (waitMutex)
        SDL_DestroyMutex(waitMutex);
    return 0;
}

} // namespace

int openStreamState(VideoState* is)
{
    if (is->pictq.init(&is->videoq, 3, true) < 0 || is->subpq.init(&is->subtitleq, 16, false) < 0
        || is->sampq.init(&is->audioq, 9, true) < 0 || is->videoq.init() < 0 || is->audioq.init() < 0
        || is->subtitleq.init() < 0) {
        closeStreamState(is);
        return -1;
    }
    is->continueReadThread = SDL_CreateCond();
    if (!is->continueReadThread) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateCond(): %s\n", SDL_GetError());
        closeStreamState(is);
        return -1;
    }
    is->vidclk.init(is->videoq.serialAddress());
    is->audclk.init(is->audioq.serialAddress());
    is->extclk.init(nullptr);
    is->audioClockSerial = -1;
    if (is->startupVolume < 0)
        av_log(nullptr, AV_LOG_WARNING, "-volume=%d < 0, setting to 0\n", is->startupVolume);
    if (is->startupVolume > 100)
        av_log(nullptr, AV_LOG_WARNING, "-volume=%d > 100, setting to 100\n", is->startupVolume);
    is->startupVolume = av_clip(is->startupVolume, 0, 100);
    is->audioVolume = av_clip(SDL_MIX_MAXVOLUME * is->startupVolume / 100, 0, SDL_MIX_MAXVOLUME);
    is->muted = 0;
    is->readThread = SDL_CreateThread(readThread, "read_thread", is);
    if (!is->readThread) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateThread(): %s\n", SDL_GetError());
        closeStreamState(is);
        return -1;
    }
    return 0;
}

void closeStreamState(VideoState* is)
{
    is->abortRequest = 1;
    if (is->readThread)
        SDL_WaitThread(is->readThread, nullptr);
    is->readThread = nullptr;
    if (is->audioStream >= 0)
        streamComponentClose(is, is->audioStream);
    if (is->videoStream >= 0)
        streamComponentClose(is, is->videoStream);
    if (is->subtitleStream >= 0)
        streamComponentClose(is, is->subtitleStream);
    avformat_close_input(&is->format);
    is->videoq.destroy();
    is->audioq.destroy();
    is->subtitleq.destroy();
    is->pictq.destroy();
    is->sampq.destroy();
    is->subpq.destroy();
    {
        std::lock_guard<std::mutex> control(is->controlMutex);
        if (is->continueReadThread)
            SDL_DestroyCond(is->continueReadThread);
        is->continueReadThread = nullptr;
    }
    sws_freeContext(is->imgConvertCtx);
    sws_freeContext(is->subConvertCtx);
    is->imgConvertCtx = is->subConvertCtx = nullptr;
    std::lock_guard<std::mutex> video(sdlVideoMutex());
    if (is->vidTexture)
        SDL_DestroyTexture(is->vidTexture);
    if (is->subTexture)
        SDL_DestroyTexture(is->subTexture);
    is->vidTexture = is->subTexture = nullptr;
}

int streamComponentOpen(VideoState* is, int streamIndex)
{
    AVFormatContext* format = is->format;
    if (streamIndex < 0 || streamIndex >= int(format->nb_streams))
        return -1;
    AVStream* stream = format->streams[streamIndex];
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    if (!context)
        return AVERROR(ENOMEM);
    int result = avcodec_parameters_to_context(context, stream->codecpar);
    if (result < 0) {
        avcodec_free_context(&context);
        return result;
    }
    context->pkt_timebase = stream->time_base;
    const AVCodec* codec = avcodec_find_decoder(context->codec_id);
    if (!codec) {
        av_log(nullptr, AV_LOG_WARNING, "No codec could be found with id %d\n", int(context->codec_id));
        avcodec_free_context(&context);
        return AVERROR(EINVAL);
    }
    context->codec_id = codec->id;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", AV_DICT_DONT_OVERWRITE);
    // A stream that grows mid-way past the largest texture gets no frame of that size.
    av_dict_set_int(&options, "max_pixels", maxDecodedPixels(), 0);
    result = avcodec_open2(context, codec, &options);
    if (result >= 0) {
        if (const AVDictionaryEntry* left = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX)) {
            av_log(nullptr, AV_LOG_ERROR, "Option %s not found.\n", left->key);
            result = AVERROR_OPTION_NOT_FOUND;
        }
    }
    av_dict_free(&options);
    if (result < 0) {
        avcodec_free_context(&context);
        return result;
    }
    is->eof = 0;
    stream->discard = AVDISCARD_DEFAULT;

    switch (context->codec_type) {
    case AVMEDIA_TYPE_AUDIO: {
        AVChannelLayout layout{};
        if (av_channel_layout_copy(&layout, &context->ch_layout) < 0) {
            avcodec_free_context(&context);
            return AVERROR(ENOMEM);
        }
        result = audioOpen(is, &layout, context->sample_rate, &is->audioTgt);
        av_channel_layout_uninit(&layout);
        if (result < 0) {
            avcodec_free_context(&context);
            return result;
        }
        is->audioHwBufSize = result;
        av_channel_layout_uninit(&is->audioSrc.layout);
        is->audioSrc.freq = is->audioTgt.freq;
        is->audioSrc.format = is->audioTgt.format;
        av_channel_layout_copy(&is->audioSrc.layout, &is->audioTgt.layout);
        is->audioSrc.frameSize = is->audioTgt.frameSize;
        is->audioSrc.bytesPerSec = is->audioTgt.bytesPerSec;
        is->audioBufSize = 0;
        is->audioBufIndex = 0;
        is->audioStream = streamIndex;
        is->audioSt = stream;
        is->auddec.init(context, &is->audioq, is->continueReadThread);
        if ((format->iformat->flags & (AVFMT_NOBINSEARCH | AVFMT_NOGENSEARCH | AVFMT_NO_BYTE_SEEK))
            && !format->iformat->read_seek)
            is->auddec.setStartPts(stream->start_time, stream->time_base);
        result = is->auddec.start(audioThread, is);
        if (result < 0)
            return result;
        startAudioDevice(is);
        break;
    }
    case AVMEDIA_TYPE_VIDEO:
        is->videoStream = streamIndex;
        is->videoSt = stream;
        is->viddec.init(context, &is->videoq, is->continueReadThread);
        result = is->viddec.start(videoThread, is);
        if (result < 0)
            return result;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        is->subtitleStream = streamIndex;
        is->subtitleSt = stream;
        is->subdec.init(context, &is->subtitleq, is->continueReadThread);
        result = is->subdec.start(subtitleThread, is);
        if (result < 0)
            return result;
        break;
    default:
        avcodec_free_context(&context);
        return -1;
    }
    return 0;
}

void streamComponentClose(VideoState* is, int streamIndex)
{
    AVFormatContext* format = is->format;
    if (streamIndex < 0 || streamIndex >= int(format->nb_streams))
        return;
    switch (format->streams[streamIndex]->codecpar->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        is->auddec.abort(&is->sampq);
        closeAudioDevice(is);
        is->auddec.destroy();
        swr_free(&is->swrCtx);
        av_freep(&is->audioBuf1);
        is->audioBuf1Size = 0;
        is->audioBuf = nullptr;
        is->audioSt = nullptr;
        is->audioStream = -1;
        break;
    case AVMEDIA_TYPE_VIDEO:
        is->viddec.abort(&is->pictq);
        is->viddec.destroy();
        is->videoSt = nullptr;
        is->videoStream = -1;
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        is->subdec.abort(&is->subpq);
        is->subdec.destroy();
        is->subtitleSt = nullptr;
        is->subtitleStream = -1;
        break;
    default:
        break;
    }
    format->streams[streamIndex]->discard = AVDISCARD_ALL;
}

} // namespace PlayerEngine
