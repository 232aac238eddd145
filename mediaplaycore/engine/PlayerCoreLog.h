#pragma once
// The player core's logging category and its debug log, which also reaches
// the host through the callback relay (level 2). Every debug line starts with
// the local time and the calling thread: "[hh:mm:ss:mmm] TID = 00001234 ".
#include <QLoggingCategory>

#include <functional>
#include <string>

struct IVideoPlayerCallback;

Q_DECLARE_LOGGING_CATEGORY(lcPlayerCore)

namespace PlayerCoreLog {
// The relay that receives every debug-log line; null switches it off.
void setCallback(IVideoPlayerCallback* callback);
// Switches the relay off when it is still the given one (its owner is going away).
void clearCallback(IVideoPlayerCallback* callback);
// printf-style line to the debugger output and, when set, to the host callback.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same line to the debugger output only.
void debugLogW(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text of an FFmpeg error code, through debugLog.
void LogFfmpegError(int code);
// printf-style error line (level 8): a warning of the category and the host callback.
void errorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "[hh:mm:ss:mmm] TID = %08d " for the calling thread, into out (NUL-terminated).
void formatLinePrefix(char* out, size_t size);
// The debugger output receives each finished line (ending in one line break).
// The default writes it to the category; tests may install their own.
using DebuggerOutput = std::function<void(const std::wstring& line)>;
void setDebuggerOutput(DebuggerOutput output);
}
