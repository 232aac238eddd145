#include "paint/GlFontResolver.h"

#include <fontconfig/fontconfig.h>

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
    FcPattern* pattern = FcPatternCreate();
    const std::string name = family.empty() ? std::string("sans-serif") : family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (found) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
            *path = reinterpret_cast<const char*>(file);
            int i = 0;
            FcPatternGetInteger(found, FC_INDEX, 0, &i);
            *index = i;
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
            *boldFace = weight >= FC_WEIGHT_BOLD;
            ok = true;
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return ok;
}

std::shared_ptr<GlFontFile> GlFontResolver::resolve(const std::string& family, bool bold, bool* boldFace)
{
    std::string path;
    int index = 0;
    bool isBold = false;
    if (!match(family, bold, &path, &index, &isBold))
        return nullptr;
    if (boldFace)
        *boldFace = isBold;
    static std::map<std::pair<std::string, int>, std::shared_ptr<GlFontFile>> loaded;
    std::lock_guard<std::mutex> lock(resolverMutex());
    auto it = loaded.find({path, index});
    if (it != loaded.end())
        return it->second;
    std::shared_ptr<GlFontFile> file = GlFontFile::load(path, index);
    if (file)
        loaded.emplace(std::make_pair(path, index), file);
    return file;
}
