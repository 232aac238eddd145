// Fuzzes telling closed key frames from a packet's units: the first byte
// picks the codec, the second the length of the decoder configuration that
// follows; the rest is the packet. Both are copied into buffers of their
// exact size, so a read past either is caught.
#include "sources/ClosedKeyFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const AVCodecID codecs[] = {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_MJPEG, AV_CODEC_ID_VP9};
    const AVCodecID codec = codecs[data[0] % 4];
    const size_t extraSize = std::min<size_t>(data[1], size - 2);
    const std::vector<uint8_t> extra(data + 2, data + 2 + extraSize);
    const std::vector<uint8_t> packet(data + 2 + extraSize, data + size);
    const bool closed = ClosedKeyFrame::startsClosedGroup(codec, extra.data(), static_cast<int>(extra.size()),
                                                          packet.data(), static_cast<int>(packet.size()));
    if (closed && !ClosedKeyFrame::recognises(codec))
        __builtin_trap();
    return 0;
}
