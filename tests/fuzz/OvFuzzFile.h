#pragma once
// For targets whose parser reads a file by path: the input written to one
// file per process (named by the first prefix given), removed when the
// process ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace OvFuzz {

// The file's path; empty when it could not be written.
inline std::string writeInputFile(const char* prefix, const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/" + std::string(prefix) + std::to_string(getpid());
    static const bool removedAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)removedAtExit;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written ? path : std::string();
}

} // namespace OvFuzz
