#pragma once
// The largest texture the renderer can make, process-wide. Both start at 8192;
// the renderer puts its device's limits here when it creates the device, and
// picture decoders and live sources fit or refuse pictures against them.
#include <cstdint>

namespace MaxTextureSize {
int32_t width();
int32_t height();
// Values below 1 are ignored.
void set(int32_t width, int32_t height);
}
