#pragma once
// The outputs' logging category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOutputs)

#include <string>

// The text of an FFmpeg error code.
std::string ffmpegErrorText(int code);
