#include "spout/OvSharedName.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include <unistd.h>

namespace {
constexpr size_t kReadableChars = 48;

uint64_t fnv1a(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace

std::string OvSharedName::prefix(const char* kind)
{
    return "/ov." + std::to_string(getuid()) + "." + kind + ".";
}

std::string OvSharedName::forUser(const char* kind, const std::string& name)
{
    std::string readable;
    for (unsigned char c : name) {
        if (readable.size() == kReadableChars)
            break;
        readable += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    }
    char hash[20];
    std::snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(fnv1a(name)));
    return prefix(kind) + readable + hash;
}
