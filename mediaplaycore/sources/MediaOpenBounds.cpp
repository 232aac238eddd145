#include "sources/MediaOpenBounds.h"

#include "interfaces/MaxTextureSize.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <vector>

int64_t maxDecodedPixels()
{
    return int64_t(MaxTextureSize::width()) * MaxTextureSize::height();
}

int probeMediaStreams(AVFormatContext* format)
{
    const unsigned count = format->nb_streams;
    std::vector<AVDictionary*> options(count, nullptr);
    for (AVDictionary*& streamOptions : options)
        av_dict_set_int(&streamOptions, "max_pixels", maxDecodedPixels(), 0);
    const int result = avformat_find_stream_info(format, count ? options.data() : nullptr);
    for (AVDictionary*& streamOptions : options)
        av_dict_free(&streamOptions);
    return result;
}

std::string videoSizeRefusal(const AVCodecParameters* parameters)
{
    const int width = parameters->width;
    const int height = parameters->height;
    if (width < 1 || height < 1)
        return "no picture size is known (its header may claim a size no decoder takes)";
    if (width > MaxTextureSize::width() || height > MaxTextureSize::height())
        return std::to_string(width) + "x" + std::to_string(height) + " is beyond the largest texture ("
            + std::to_string(MaxTextureSize::width()) + "x" + std::to_string(MaxTextureSize::height()) + ")";
    return {};
}

std::string pictureSizeRefusal(int64_t width, int64_t height)
{
    constexpr int64_t kTexturesWorth = 4;
    if (width < 1 || height < 1)
        return "no picture size is known";
    if (width * height > kTexturesWorth * maxDecodedPixels())
        return std::to_string(width) + "x" + std::to_string(height) + " is more than " + std::to_string(kTexturesWorth)
            + " of the largest texture (" + std::to_string(MaxTextureSize::width()) + "x"
            + std::to_string(MaxTextureSize::height()) + ") hold";
    return {};
}
