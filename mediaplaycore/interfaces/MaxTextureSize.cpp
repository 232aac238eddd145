#include "interfaces/MaxTextureSize.h"

#include <atomic>

namespace {
std::atomic<int32_t> g_width{8192};
std::atomic<int32_t> g_height{8192};
} // namespace

int32_t MaxTextureSize::width()
{
    return g_width.load();
}

int32_t MaxTextureSize::height()
{
    return g_height.load();
}

void MaxTextureSize::set(int32_t width, int32_t height)
{
    if (width > 0)
        g_width.store(width);
    if (height > 0)
        g_height.store(height);
}
