// Statistics text and debug overlay figures of the video render.
#include "playback/CVideoRender.h"

#include "interfaces/PlayerTypes.h"
#include "sources/CQueue.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <QString>

#include <cstdarg>
#include <cstdio>

namespace {
void appendLine(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendLine(std::string* text, const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text->append(line);
}

const char* pixelFormatName(int32_t format)
{
    return format >= 0 ? av_get_pix_fmt_name(AVPixelFormat(format)) : nullptr;
}
}

std::wstring CVideoRender::GetStatistics()
{
    if (!m_decodeQueue)
        return m_statistics;
    std::string text;
    appendLine(&text, "%-15s = %d/%d %lld(ms)\r\n", "VideoQueue", m_decodeQueue->Count(), m_decodeQueue->Capacity(),
               static_cast<long long>(m_decodeQueue->DurationTotal()));
    appendLine(&text, "%-15s = %d/%d\r\n", "Play/Decode", m_uploaded, m_decodeQueue->Counted());
    appendLine(&text, "%-15s = %s\r\n", "PlayStatus", PlayerStateName(m_playState.load()));
    appendLine(&text, "%-15s = %s\r\n", "EndOfStream", m_endOfStream ? "true" : "false");
    appendLine(&text, "%-15s = %lld/%d\r\n", "Drop/Break", static_cast<long long>(m_dropped), m_breaks);
    appendLine(&text, "%-15s = %d\r\n", "MinQueueSize/s", m_minQueueSize);
    appendLine(&text, "%-15s= %d(ms)\r\n", "MaxTextureTime/s", m_maxTextureTime);
    appendLine(&text, "%-15s = %d(ms)\r\n", "MaxRenderTime/s", m_maxDrawTime);
    if (const char* name = pixelFormatName(m_pixelFormat))
        appendLine(&text, "%-15s = %s\r\n", "PixelFormat", name);
    const VideoFrameSlot current = CurrentFrame();
    appendLine(&text, "%-15s = %lld/%lld\r\n", "CurrentPts", static_cast<long long>(current.pts),
               static_cast<long long>(current.duration));
    text.append("\r\n");
    m_statistics = QString::fromStdString(text).toStdWString();
    return m_statistics;
}

bool CVideoRender::GetDebugInfo(VideoDebugInfo* info) const
{
    if (!info)
        return false;
    const VideoFrameSlot current = CurrentFrame();
    info->currentPts = current.pts;
    info->currentDuration = current.duration;
    info->queueLength = m_decodeQueue ? m_decodeQueue->Count() : 0;
    info->queueCapacity = m_decodeQueue ? m_decodeQueue->Capacity() : 0;
    info->now = m_now;
    info->dropped = m_dropped;
    info->maxTextureTime = m_maxTextureTime;
    const char* name = pixelFormatName(m_pixelFormat);
    info->pixelFormat = name ? QString::fromLatin1(name).toStdWString() : std::wstring();
    return true;
}
