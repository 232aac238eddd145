#include "outputs/OutputsLog.h"

Q_LOGGING_CATEGORY(lcOutputs, "orvane.playercore.outputs")

extern "C" {
#include <libavutil/error.h>
}

std::string ffmpegErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
