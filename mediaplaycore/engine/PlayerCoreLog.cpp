#include "engine/PlayerCoreLog.h"

#include "engine/OvThreadId.h"
#include "interfaces/IVideoPlayerCallback.h"

extern "C" {
#include <libavutil/error.h>
}

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include <sys/time.h>

Q_LOGGING_CATEGORY(lcPlayerCore, "Orvane.PlayerCore")

namespace {
std::atomic<IVideoPlayerCallback*> g_logCallback{nullptr};
constexpr int kDebugLogLevel = 2;
constexpr int kErrorLogLevel = 8;
constexpr size_t kMessageBytes = 1024;
constexpr size_t kLineChars = 1023;  // a debug line never holds more wide characters

std::mutex g_outputLock;
PlayerCoreLog::DebuggerOutput g_output;

void relayLine(int level, const wchar_t* line)
{
    if (IVideoPlayerCallback* callback = g_logCallback.load())
        callback->OnLog(level, line);
}

void writeToDebugger(std::wstring line)
{
    if (line.find(L'\n') == std::wstring::npos)
        line += L'\n';
    std::lock_guard<std::mutex> lock(g_outputLock);
    if (g_output) {
        g_output(line);
        return;
    }
    line.pop_back();  // the category adds its own line break
    qCDebug(lcPlayerCore, "%s", qUtf8Printable(QString::fromStdWString(line)));
}

// Prefix plus the formatted message, cut at the line's room.
std::wstring composeLine(const char* format, va_list args)
{
    char message[kMessageBytes];
    std::vsnprintf(message, sizeof message, format, args);
    char prefix[64];
    PlayerCoreLog::formatLinePrefix(prefix, sizeof prefix);
    std::wstring line = QString::fromLatin1(prefix).toStdWString();
    line += QString::fromUtf8(message).toStdWString();
    if (line.size() > kLineChars)
        line.resize(kLineChars);
    return line;
}
} // namespace

void PlayerCoreLog::setCallback(IVideoPlayerCallback* callback)
{
    g_logCallback.store(callback);
}

void PlayerCoreLog::clearCallback(IVideoPlayerCallback* callback)
{
    g_logCallback.compare_exchange_strong(callback, nullptr);
}

void PlayerCoreLog::setDebuggerOutput(DebuggerOutput output)
{
    std::lock_guard<std::mutex> lock(g_outputLock);
    g_output = std::move(output);
}

void PlayerCoreLog::formatLinePrefix(char* out, size_t size)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    std::snprintf(out, size, "[%02d:%02d:%02d:%03d] TID = %08u ", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(now.tv_usec / 1000), OvCurrentThreadId());
}

void PlayerCoreLog::debugLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring line = composeLine(format, args);
    va_end(args);
    relayLine(kDebugLogLevel, line.c_str());
    writeToDebugger(line);
}

void PlayerCoreLog::debugLogW(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring line = composeLine(format, args);
    va_end(args);
    writeToDebugger(line);
}

void PlayerCoreLog::LogFfmpegError(int code)
{
    char text[128];
    if (av_strerror(code, text, sizeof text) < 0) {
        // FFmpeg has no text of its own: the code is a negated system error.
        const char* system = std::strerror(AVUNERROR(code));
        std::snprintf(text, sizeof text, "%s", system ? system : "unknown error");
    }
    debugLog("%s", text);
}

void PlayerCoreLog::errorLog(const char* format, ...)
{
    char line[kMessageBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    qCWarning(lcPlayerCore, "%s", line);
    const std::wstring wide = QString::fromUtf8(line).toStdWString();
    relayLine(kErrorLogLevel, wide.c_str());
}
