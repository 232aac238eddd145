#include "sources/ClosedKeyFrame.h"

extern "C" {
#include <libavcodec/codec_desc.h>
}

namespace {
constexpr int kH264Idr = 5;
constexpr int kHevcIdrWithLeading = 19;  // its leading pictures refer only inside the group
constexpr int kHevcIdrNoLeading = 20;
// Where avcC and hvcC keep the length prefix's size (less one) in their low two bits.
constexpr int kAvcLengthByte = 4;
constexpr int kHevcLengthByte = 21;
} // namespace

bool ClosedKeyFrame::recognises(AVCodecID codec)
{
    if (codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC)
        return true;
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    return descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
}

bool ClosedKeyFrame::startsClosedGroup(AVCodecID codec, const uint8_t* extraData, int extraSize,
                                       const uint8_t* data, int size)
{
    if (!data || size <= 0 || !recognises(codec))
        return false;
    if (codec != AV_CODEC_ID_H264 && codec != AV_CODEC_ID_HEVC)
        return true;  // intra-only
    const int prefix = lengthPrefixSize(codec, extraData, extraSize);
    return prefix > 0 ? anyIdrInPrefixedUnits(codec, prefix, data, size) : anyIdrInStartCodeUnits(codec, data, size);
}

int ClosedKeyFrame::lengthPrefixSize(AVCodecID codec, const uint8_t* extraData, int extraSize)
{
    // A configuration record starts with its version, 1; start-code
    // configurations start with a zero byte.
    const int at = codec == AV_CODEC_ID_H264 ? kAvcLengthByte : kHevcLengthByte;
    if (!extraData || extraSize <= at || extraData[0] != 1)
        return 0;
    const int size = (extraData[at] & 3) + 1;
    return size == 3 ? 0 : size;  // 3 is no valid prefix size
}

bool ClosedKeyFrame::isIdrUnit(AVCodecID codec, uint8_t firstByte)
{
    if (codec == AV_CODEC_ID_H264)
        return (firstByte & 0x1f) == kH264Idr;
    const int type = (firstByte >> 1) & 0x3f;
    return type == kHevcIdrWithLeading || type == kHevcIdrNoLeading;
}

bool ClosedKeyFrame::anyIdrInPrefixedUnits(AVCodecID codec, int prefixSize, const uint8_t* data, int size)
{
    int at = 0;
    while (size - at > prefixSize) {
        uint32_t length = 0;
        for (int i = 0; i < prefixSize; ++i)
            length = length << 8 | data[at + i];
        at += prefixSize;
        if (length == 0 || length > static_cast<uint32_t>(size - at))
            return false;  // a damaged packet starts nothing
        if (isIdrUnit(codec, data[at]))
            return true;
        at += static_cast<int>(length);
    }
    return false;
}

bool ClosedKeyFrame::anyIdrInStartCodeUnits(AVCodecID codec, const uint8_t* data, int size)
{
    for (int i = 0; i + 3 < size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            if (isIdrUnit(codec, data[i + 3]))
                return true;
            i += 2;
        }
    }
    return false;
}
