#include "paint/GlPictureResources.h"

#include <map>
#include <mutex>

namespace {
std::mutex& resourcesMutex()
{
    static std::mutex m;
    return m;
}
std::map<std::pair<const void*, int32_t>, std::vector<uint8_t>>& resources()
{
    // Never destroyed: the render thread reads it while the process exits.
    static auto& table = *new std::map<std::pair<const void*, int32_t>, std::vector<uint8_t>>;
    return table;
}
} // namespace

void GlPictureResources::add(const void* module, int32_t resource, const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(resourcesMutex());
    if (!data || size == 0)
        resources().erase({module, resource});
    else
        resources()[{module, resource}] = std::vector<uint8_t>(data, data + size);
}

bool GlPictureResources::find(const void* module, int32_t resource, std::vector<uint8_t>* bytes)
{
    std::lock_guard<std::mutex> lock(resourcesMutex());
    auto it = resources().find({module, resource});
    if (it == resources().end())
        return false;
    *bytes = it->second;
    return true;
}
