#pragma once
// The player core's logging category and its debug log, which also reaches
// the host through the callback relay (level 2).
#include <QLoggingCategory>

struct IVideoPlayerCallback;

Q_DECLARE_LOGGING_CATEGORY(lcPlayerCore)

namespace PlayerCoreLog {
// The relay that receives every debug-log line; null switches it off.
void setCallback(IVideoPlayerCallback* callback);
// printf-style line to the category and, when set, to the host callback.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
