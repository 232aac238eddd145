// The sound lines of a file's statistics text.
#include "playback/CAudioRender.h"

#include "sources/CQueue.h"
#include "sources/MediaUtils.h"

#include <cstdarg>
#include <cwchar>

namespace {
std::wstring format(const wchar_t* pattern, ...)
{
    wchar_t text[512];
    va_list args;
    va_start(args, pattern);
    const int written = std::vswprintf(text, sizeof text / sizeof text[0], pattern, args);
    va_end(args);
    return written < 0 ? std::wstring() : std::wstring(text);
}

// "%-15s = value\r\n"
void appendLine(std::wstring& out, const char* key, const std::wstring& value)
{
    std::wstring padded(key, key + std::char_traits<char>::length(key));
    if (padded.size() < 15)
        padded.resize(15, L' ');
    out += padded + L" = " + value + L"\r\n";
}

const wchar_t* yesNo(bool value)
{
    return value ? L"true" : L"false";
}
} // namespace

std::wstring CAudioRender::GetStatistics(int32_t demuxedBytes)
{
    if (!m_queue)
        return {};
    std::wstring text;
    appendLine(text, "CurrentPts", format(L"%lld/%lld", static_cast<long long>(m_frameStart.load()),
                                          static_cast<long long>(m_frameDuration.load())));
    appendLine(text, "DemuxData", format(L"%d(byte)", demuxedBytes));
    appendLine(text, "AudioQueue", format(L"%d/%d  %lld(ms)", m_queue->Count(), m_queue->Capacity(),
                                          static_cast<long long>(m_queue->DurationTotal())));
    appendLine(text, "Play/Decode", format(L"%d/%d", m_framesConverted.load(), m_queue->Counted()));
    appendLine(text, "PlayStatus", playerStateText(m_playState.load()));
    appendLine(text, "EndOfStream", yesNo(m_endOfStream.load()));
    appendLine(text, "Drop/Break/None", format(L"%d/%d/%d", m_drops.load(), m_breaks.load(), m_nones.load()));
    appendLine(text, "Seeking", format(L"%ls(%lld)", yesNo(m_seeking.load()),
                                       static_cast<long long>(m_seekPosition.load())));
    appendLine(text, "Volume/Muted", format(L"%d/%d", m_volume.load(), m_muted.load()));
    appendLine(text, "AudioDevice", DeviceName() + format(L":%d", m_deviceIndex.load()));
    appendLine(text, "AudioMixerDrop", format(L"%d", m_mixerDrop.load() ? 1 : 0));
    text += ChannelMapText();
    return text;
}
