#include "sources/VideoSnapshot.h"

#include "engine/PlayerCoreLog.h"
#include "sources/MediaOpenBounds.h"
#include "sources/MediaOpenDeadline.h"
#include "sources/MediaOpenRoute.h"

#include "ovconfig/OvConfiger.h"
#include "process/OvProcessLauncher.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFile>
#include <QFileInfo>

#include <mutex>

const char* const kSnapshotTimeLimitKey = "SnapshotTimeLimit";

namespace {
std::mutex g_programLock;
QString g_program = QStringLiteral("/usr/bin/ffmpeg");

// Every name goes through the media route: the program gets the protocols
// that route allows and local names as "file:" URLs, so no name can start
// like an option or name another protocol.
QStringList routedInput(const MediaOpenRoute& route)
{
    QStringList arguments{QStringLiteral("-protocol_whitelist"), QString::fromStdString(route.protocolWhitelist),
                          QStringLiteral("-max_streams"), QString::number(kMaxMediaStreams)};
    if (!route.formatWhitelist.empty())
        arguments << QStringLiteral("-format_whitelist") << QString::fromStdString(route.formatWhitelist);
    return arguments << QStringLiteral("-i") << QString::fromStdString(route.url);
}

// The picture is only a result when it is there and decodes.
bool pictureDecodes(const QString& path)
{
    const MediaOpenRoute route = routeMediaForOpen(path.toStdString(), MediaNameUse::File);
    if (route.kind != MediaRouteKind::Local)
        return false;
    AVFormatContext* format = avformat_alloc_context();
    if (!format)
        return false;
    MediaOpenDeadline deadline(kMediaOpenTimeLimitMs);
    deadline.install(&format->interrupt_callback);
    AVDictionary* options = nullptr;
    applyMediaRoute(route, &options);
    const int opened = avformat_open_input(&format, route.url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return false;
    bool decoded = false;
    const AVCodec* decoder = nullptr;
    const int index = probeMediaStreams(format) < 0
        ? -1
        : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = index >= 0 ? avcodec_alloc_context3(decoder) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (codec && packet && frame && avcodec_parameters_to_context(codec, format->streams[index]->codecpar) >= 0
        && avcodec_open2(codec, decoder, nullptr) >= 0) {
        while (!decoded && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0)
                decoded = avcodec_receive_frame(codec, frame) >= 0 && frame->width > 0 && frame->height > 0;
            av_packet_unref(packet);
        }
        if (!decoded && avcodec_send_packet(codec, nullptr) >= 0)
            decoded = avcodec_receive_frame(codec, frame) >= 0 && frame->width > 0 && frame->height > 0;
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return decoded;
}

bool isTrustedProgram(const QString& path)
{
    const QFileInfo program(path);
    return program.isAbsolute() && program.isFile() && program.isExecutable();
}
} // namespace

void setSnapshotProgram(const QString& path)
{
    std::lock_guard<std::mutex> lock(g_programLock);
    g_program = path;
}

QString snapshotProgram()
{
    std::lock_guard<std::mutex> lock(g_programLock);
    return g_program;
}

int snapshotTimeLimitMs()
{
    const OvConfiger* settings = OvConfiger::instance();
    const QString key = QString::fromLatin1(kSnapshotTimeLimitKey);
    if (!settings || !settings->contains(key))
        return kDefaultSnapshotTimeLimitMs;
    bool ok = false;
    const int limit = settings->value(key).toInt(&ok);
    if (!ok || limit < kMinSnapshotTimeLimitMs || limit > kMaxSnapshotTimeLimitMs)
        return kDefaultSnapshotTimeLimitMs;
    return limit;
}

QStringList snapshotArguments(const QString& source, int64_t timeMs, int32_t width, int32_t height,
                              const QString& destination)
{
    const MediaOpenRoute input = routeMediaName(source.toStdString(), MediaNameUse::File);
    const MediaOpenRoute output = routeMediaName(destination.toStdString(), MediaNameUse::File);
    if (input.kind == MediaRouteKind::Refused || output.kind != MediaRouteKind::Local)
        return {};
    // Seconds in double precision: a single-precision time drifts after four hours.
    const double seconds = static_cast<double>(timeMs) / 1000.0;
    QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-y"),       QStringLiteral("-ss"),       QString::asprintf("%f", seconds)};
    arguments << routedInput(input)
              << QStringList{QStringLiteral("-frames"), QStringLiteral("1"), QStringLiteral("-f"),
                             QStringLiteral("image2"), QStringLiteral("-update"), QStringLiteral("1")};
    if (width >= 1 && height >= 1)
        arguments << QStringLiteral("-s") << QStringLiteral("%1x%2").arg(width).arg(height);
    // "-update 1": the destination is one file, never a numbered pattern.
    arguments << QStringLiteral("-protocol_whitelist") << QString::fromStdString(output.protocolWhitelist)
              << QString::fromStdString(output.url);
    return arguments;
}

bool saveVideoSnapshot(const wchar_t* source, int64_t timeMs, int32_t width, int32_t height,
                       const wchar_t* destination)
{
    if (!source || !destination)
        return false;
    const QString from = QString::fromWCharArray(source);
    const QString to = QString::fromWCharArray(destination);
    if (from.isEmpty() || to.isEmpty() || from.contains(QLatin1Char('"')) || to.contains(QLatin1Char('"')))
        return false;
    const MediaOpenRoute input = routeMediaForOpen(from.toStdString(), MediaNameUse::File);
    if (input.kind == MediaRouteKind::Refused) {
        PlayerCoreLog::errorLog("saveVideoSnapshot: %s is not opened: %s", from.toUtf8().constData(),
                                input.reason.c_str());
        return false;
    }
    const QStringList arguments = snapshotArguments(from, timeMs, width, height, to);
    if (arguments.isEmpty())
        return false;
    const QString program = snapshotProgram();
    if (!isTrustedProgram(program)) {
        PlayerCoreLog::errorLog("saveVideoSnapshot: %s is not an executable program", program.toUtf8().constData());
        return false;
    }
    OvLaunchOptions options;
    options.workingDirectory = QFileInfo(program).absolutePath();
    const OvProcessResult result = OvProcessLauncher::run(program, arguments, snapshotTimeLimitMs(), options);
    const QString written = QString::fromStdString(localPathOfRouteUrl(arguments.last().toStdString()));
    if (!result.finished || result.exitCode != 0) {
        PlayerCoreLog::errorLog("saveVideoSnapshot failed (%s): %s", result.error.toUtf8().constData(),
                                result.errors.left(512).constData());
        QFile::remove(written);
        return false;
    }
    // ffmpeg ends well without writing anything for a time past the end or a
    // stream it cannot seek; only a picture that decodes is a snapshot.
    if (QFileInfo(written).size() <= 0 || !pictureDecodes(written)) {
        PlayerCoreLog::errorLog("saveVideoSnapshot: no picture of %s at %lld ms was written",
                                from.toUtf8().constData(), static_cast<long long>(timeMs));
        QFile::remove(written);
        return false;
    }
    return true;
}
