#include "engine/PlayerCoreLog.h"

#include "interfaces/IVideoPlayerCallback.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

Q_LOGGING_CATEGORY(lcPlayerCore, "Orvane.PlayerCore")

namespace {
std::atomic<IVideoPlayerCallback*> g_logCallback{nullptr};
constexpr int kDebugLogLevel = 2;
constexpr int kErrorLogLevel = 8;

void relayLine(int level, const char* line)
{
    if (IVideoPlayerCallback* callback = g_logCallback.load()) {
        const std::wstring wide = QString::fromUtf8(line).toStdWString();
        callback->OnLog(level, wide.c_str());
    }
}
}

void PlayerCoreLog::setCallback(IVideoPlayerCallback* callback)
{
    g_logCallback.store(callback);
}

void PlayerCoreLog::clearCallback(IVideoPlayerCallback* callback)
{
    g_logCallback.compare_exchange_strong(callback, nullptr);
}

void PlayerCoreLog::debugLog(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    qCDebug(lcPlayerCore, "%s", line);
    relayLine(kDebugLogLevel, line);
}

void PlayerCoreLog::errorLog(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    qCWarning(lcPlayerCore, "%s", line);
    relayLine(kErrorLogLevel, line);
}
