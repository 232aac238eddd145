#include "paint/GlFontResolver.h"

#include "comlite/OvFontMatch.h"

#include <map>
#include <mutex>

namespace {
std::mutex& resolverMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

bool GlFontResolver::match(const std::string& family, bool bold, std::string* path, int* index, bool* boldFace)
{
    std::lock_guard<std::mutex> lock(resolverMutex());
    OvFontMatch found;
    if (!OvMatchFont(family, bold, 0, &found))
        return false;
    *path = found.file;
    *index = found.index;
    *boldFace = found.weight >= FC_WEIGHT_BOLD;
    return true;
}

namespace {

// Fonts are read once per process, by file and face index.
std::shared_ptr<GlFontFile> loadOnce(const std::string& path, int index)
{
    // Never destroyed: the render thread draws text while the process exits.
    static auto& loaded = *new std::map<std::pair<std::string, int>, std::shared_ptr<GlFontFile>>;
    std::lock_guard<std::mutex> lock(resolverMutex());
    const auto it = loaded.find({path, index});
    if (it != loaded.end())
        return it->second;
    std::shared_ptr<GlFontFile> file = GlFontFile::load(path, index);
    if (file)
        loaded.emplace(std::make_pair(path, index), file);
    return file;
}

} // namespace

std::shared_ptr<GlFontFile> GlFontResolver::resolve(const std::string& family, bool bold, bool* boldFace)
{
    std::string path;
    int index = 0;
    bool isBold = false;
    if (!match(family, bold, &path, &index, &isBold))
        return nullptr;
    if (boldFace)
        *boldFace = isBold;
    return loadOnce(path, index);
}

std::shared_ptr<GlFontFile> GlFontResolver::resolveFor(uint32_t codepoint, bool bold)
{
    OvFontMatch found;
    {
        std::lock_guard<std::mutex> lock(resolverMutex());
        if (!OvMatchFont("sans-serif", bold, codepoint, &found))
            return nullptr;
    }
    std::shared_ptr<GlFontFile> file = loadOnce(found.file, found.index);
    return file && file->hasGlyph(codepoint) ? file : nullptr;
}
