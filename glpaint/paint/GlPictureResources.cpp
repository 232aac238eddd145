#include "paint/GlPictureResources.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {
struct Resource {
    std::vector<uint8_t> bytes;
    std::shared_ptr<const GlPictureDecoder::Picture> decoded;
};

std::mutex& resourcesMutex()
{
    static std::mutex m;
    return m;
}
std::map<std::pair<const void*, int32_t>, Resource>& resources()
{
    // Never destroyed: the render thread reads it while the process exits.
    static auto& table = *new std::map<std::pair<const void*, int32_t>, Resource>;
    return table;
}
} // namespace

void GlPictureResources::add(const void* module, int32_t resource, const uint8_t* data, size_t size)
{
    std::lock_guard<std::mutex> lock(resourcesMutex());
    if (!data || size == 0)
        resources().erase({module, resource});
    else
        resources()[{module, resource}] = Resource{std::vector<uint8_t>(data, data + size), nullptr};
}

void GlPictureResources::addPixels(const void* module, int32_t resource, const uint8_t* rgba, int32_t width,
                                   int32_t height, int32_t stride)
{
    std::shared_ptr<GlPictureDecoder::Picture> picture;
    if (rgba && width > 0 && height > 0 && int64_t(stride) >= int64_t(width) * 4) {
        picture = std::make_shared<GlPictureDecoder::Picture>();
        picture->width = width;
        picture->height = height;
        const size_t row = size_t(width) * 4;
        picture->rgba.resize(row * size_t(height));
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(picture->rgba.data() + row * size_t(y), rgba + size_t(stride) * size_t(y), row);
    }
    std::lock_guard<std::mutex> lock(resourcesMutex());
    if (!picture)
        resources().erase({module, resource});
    else
        resources()[{module, resource}] = Resource{std::vector<uint8_t>(), std::move(picture)};
}

std::shared_ptr<const GlPictureDecoder::Picture> GlPictureResources::picture(const void* module, int32_t resource,
                                                                             int largestSide)
{
    std::lock_guard<std::mutex> lock(resourcesMutex());
    auto it = resources().find({module, resource});
    if (it == resources().end())
        return nullptr;
    Resource& entry = it->second;
    if (!entry.decoded) {
        // Only a picture that decoded is kept: a renderer with a larger limit may still take it.
        auto decoded = std::make_shared<GlPictureDecoder::Picture>();
        if (!GlPictureDecoder::decode(entry.bytes.data(), entry.bytes.size(), largestSide, decoded.get()))
            return nullptr;
        entry.decoded = std::move(decoded);
    }
    if (entry.decoded->width > largestSide || entry.decoded->height > largestSide)
        return nullptr;
    return entry.decoded;
}
