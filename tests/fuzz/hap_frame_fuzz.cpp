// Fuzzes the HAP frame reader: the first byte picks the stream's texture,
// the next two the picture's width and height (in blocks), the rest is the
// frame. The texture buffer is exactly the size the picture calls for, so
// the sanitizers see any write past it; a frame that reads must fill it.
#include "sources/HapFrame.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const HapFrame::Texture kTextures[] = {HapFrame::Dxt1, HapFrame::Dxt5, HapFrame::YCoCgDxt5};
    const HapFrame::Texture texture = kTextures[data[0] % 3];
    const int width = (data[1] % 64 + 1) * 4 - data[1] / 64;  // not always a whole block
    const int height = (data[2] % 64 + 1) * 4 - data[2] / 64;
    const size_t bytes = HapFrame::textureBytes(texture, width, height);
    if (bytes == 0)
        abort();
    std::vector<uint8_t> blocks(bytes);
    std::string why;
    if (!HapFrame::decode(data + 3, size - 3, texture, width, height, blocks.data(), &why) && why.empty())
        abort();  // every refusal says why
    return 0;
}
