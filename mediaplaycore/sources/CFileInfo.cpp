#include "sources/CFileInfo.h"

#include "engine/PlayerCoreLog.h"
#include "sources/MediaInfoLibrary.h"
#include "sources/MediaNameGrammar.h"
#include "sources/MediaOpenBounds.h"
#include "sources/MediaOpenDeadline.h"
#include "sources/MediaOpenRoute.h"
#include "sources/SequenceFrames.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <QFileInfo>
#include <QString>

#include <new>

namespace {
BSTR textOf(const char* utf8)
{
    if (!utf8)
        return nullptr;
    const std::wstring wide = QString::fromUtf8(utf8).toStdWString();
    return SysAllocString(wide.c_str());
}

void addVideoEntry(FILE_INFO* info, AVFormatContext* format, AVStream* stream, const AVCodec* decoder,
                   const AVCodecContext* codec)
{
    FILE_VIDEO_INFO& entry = info->video[info->videoCount++];
    entry.streamIndex = stream->index;
    entry.pixelAspect = videoAspectRatio(format, stream);
    entry.frameRate = stream->avg_frame_rate.den ? static_cast<float>(av_q2d(stream->avg_frame_rate)) : 0.0f;
    entry.width = codec->width;
    entry.height = codec->height;
    entry.codec = textOf(decoder->long_name);
    entry.pixelFormat = textOf(av_get_pix_fmt_name(codec->pix_fmt));
}

void addAudioEntry(FILE_INFO* info, AVStream* stream, const AVCodec* decoder, const AVCodecContext* codec)
{
    FILE_AUDIO_INFO& entry = info->audio[info->audioCount++];
    if (const AVDictionaryEntry* language = av_dict_get(stream->metadata, "language", nullptr, 0))
        entry.language = textOf(language->value);
    entry.streamIndex = stream->index;
    entry.bitsPerSample = av_get_bytes_per_sample(codec->sample_fmt) * 8;
    entry.sampleRate = codec->sample_rate;
    entry.codec = textOf(decoder->long_name);
    entry.sampleFormat = textOf(av_get_sample_fmt_name(codec->sample_fmt));
    entry.channels = codec->ch_layout.nb_channels;
}
} // namespace

float videoAspectRatio(AVFormatContext* format, AVStream* stream)
{
    const AVRational guessed = av_guess_sample_aspect_ratio(format, stream, nullptr);
    if (guessed.num != 0)
        return static_cast<float>(av_q2d(guessed));
    const AVRational own = stream->sample_aspect_ratio;
    const AVRational codec = stream->codecpar->sample_aspect_ratio;
    if (own.num != 0 && av_cmp_q(own, codec) != 0)
        return static_cast<float>(av_q2d(own));
    if (codec.num != 0)
        return static_cast<float>(av_q2d(codec));
    return 1.0f;
}

bool fillFileInfo(AVFormatContext* format, FILE_INFO* info)
{
    AVCodecContext* codec = avcodec_alloc_context3(nullptr);
    if (!codec) {
        PlayerCoreLog::debugLog("GetFileInfo Error: avcodec_alloc_context3");
        return false;
    }
    // Local files were opened as "file:" URLs; the record names the path.
    const std::string localPath = format->url ? localPathOfRouteUrl(format->url) : std::string();
    if (format->duration == AV_NOPTS_VALUE) {
        // Only files are asked: MediaInfo would block on a live address.
        info->duration = localPath.empty() ? 0 : MediaInfoDuration(localPath);
    }
    else
        info->duration = format->duration / 1000;
    info->container = textOf(format->iformat ? format->iformat->long_name : nullptr);
    info->fileName = textOf(localPath.empty() ? format->url : localPath.c_str());

    bool ok = true;
    for (unsigned i = 0; i < format->nb_streams && ok; ++i) {
        AVStream* stream = format->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
            continue;
        const int filled = avcodec_parameters_to_context(codec, stream->codecpar);
        if (filled < 0) {
            PlayerCoreLog::LogFfmpegError(filled);
            ok = false;
            break;
        }
        codec->pkt_timebase = stream->time_base;
        const AVCodec* decoder = avcodec_find_decoder(codec->codec_id);
        if (!decoder) {
            // One stream without a decoder does not hide the others.
            PlayerCoreLog::debugLog("Error: avcodec_find_decoder (stream %u, codec id %d skipped)", i,
                                    codec->codec_id);
            continue;
        }
        if (type == AVMEDIA_TYPE_VIDEO) {
            if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC || info->videoCount >= kFileInfoMaxStreams)
                continue;
            const std::string refusal = videoSizeRefusal(stream->codecpar);
            if (refusal.empty())
                addVideoEntry(info, format, stream, decoder, codec);
            else
                PlayerCoreLog::debugLog("GetFileInfo: video stream %u is not listed: %s", i, refusal.c_str());
        } else if (info->audioCount < kFileInfoMaxStreams) {
            addAudioEntry(info, stream, decoder, codec);
        }
    }
    avcodec_free_context(&codec);
    return ok;
}

int32_t CFileInfo::GetFileInfo(const wchar_t* path, FILE_INFO* info)
{
    if (!path || !info)
        return 0;
    const QString qpath = QString::fromWCharArray(path);
    const QFileInfo file(qpath);
    if (!file.exists())
        return 0;
    if (file.isDir()) {
        // A folder is described by the picture sequence it would play.
        auto* sequence = new (std::nothrow) SequenceFrames();
        if (!sequence)
            return 0;
        const bool described = sequence->Open(path) && sequence->GetFileInfo(info);
        sequence->Close();
        sequence->Release();
        return described ? 1 : 0;
    }
    const MediaOpenRoute route = routeMediaForOpen(qpath.toStdString(), MediaNameUse::File);
    if (route.kind != MediaRouteKind::Local) {
        PlayerCoreLog::debugLog("CFileInfo::GetFileInfo %s: %s", qPrintable(qpath), route.reason.c_str());
        return 0;
    }
    if (route.localPath.size() > kMaxMediaNameBytes)
        return 0;
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        PlayerCoreLog::debugLog("CFileInfo::GetFileInfo Error: avformat_alloc_context");
        return 0;
    }
    MediaOpenDeadline deadline(kMediaOpenTimeLimitMs);
    deadline.install(&format->interrupt_callback);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
    applyMediaRoute(route, &options);
    int result = avformat_open_input(&format, route.url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        PlayerCoreLog::LogFfmpegError(result);
        return 0;  // the context was freed by the failed open
    }
    av_format_inject_global_side_data(format);
    result = probeMediaStreams(format);
    bool ok = false;
    if (result < 0)
        PlayerCoreLog::LogFfmpegError(result);
    else
        ok = fillFileInfo(format, info);
    if (ok && info->videoCount == 0 && info->audioCount == 0) {
        // Success means a record that tells something playable.
        PlayerCoreLog::debugLog("CFileInfo::GetFileInfo %s holds no stream that can be played", qPrintable(qpath));
        ok = false;
    }
    avformat_close_input(&format);
    return ok ? 1 : 0;
}
