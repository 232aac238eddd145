#pragma once
// The player core's logging category and its debug log, which also reaches
// the host through the callback relay (level 2).
#include <QLoggingCategory>

struct IVideoPlayerCallback;

Q_DECLARE_LOGGING_CATEGORY(lcPlayerCore)

namespace PlayerCoreLog {
// The relay that receives every debug-log line; null switches it off.
void setCallback(IVideoPlayerCallback* callback);
// Switches the relay off when it is still the given one (its owner is going away).
void clearCallback(IVideoPlayerCallback* callback);
// printf-style line to the category and, when set, to the host callback.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style error line (level 8): a warning of the category and the host callback.
void errorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
