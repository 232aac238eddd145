// Fuzzes media information with arbitrary file contents: the bytes are opened
// through an in-memory reader, probed, and described into a FILE_INFO record.
#include "sources/CFileInfo.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

namespace {
struct Memory {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

int readMemory(void* opaque, uint8_t* buffer, int size)
{
    auto* memory = static_cast<Memory*>(opaque);
    const size_t left = memory->size - memory->offset;
    if (left == 0)
        return AVERROR_EOF;
    const size_t n = std::min(left, static_cast<size_t>(size));
    std::memcpy(buffer, memory->data + memory->offset, n);
    memory->offset += n;
    return static_cast<int>(n);
}

int64_t seekMemory(void* opaque, int64_t offset, int whence)
{
    auto* memory = static_cast<Memory*>(opaque);
    if (whence == AVSEEK_SIZE)
        return static_cast<int64_t>(memory->size);
    int64_t base = 0;
    if ((whence & ~AVSEEK_FORCE) == SEEK_CUR)
        base = static_cast<int64_t>(memory->offset);
    else if ((whence & ~AVSEEK_FORCE) == SEEK_END)
        base = static_cast<int64_t>(memory->size);
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(memory->size))
        return -1;
    memory->offset = static_cast<size_t>(target);
    return target;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET);
    Memory memory{data, size, 0};
    auto* buffer = static_cast<uint8_t*>(av_malloc(4096));
    AVIOContext* io = avio_alloc_context(buffer, 4096, 0, &memory, &readMemory, nullptr, &seekMemory);
    AVFormatContext* format = avformat_alloc_context();
    format->pb = io;
    format->probesize = 1 << 16;
    format->max_analyze_duration = 500000;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    if (avformat_open_input(&format, "fuzz", nullptr, &options) == 0) {
        if (avformat_find_stream_info(format, nullptr) >= 0) {
            FILE_INFO info{};
            fillFileInfo(format, &info);
            if (info.videoCount > kFileInfoMaxStreams || info.audioCount > kFileInfoMaxStreams)
                __builtin_trap();
            FreeFileInfoTexts(&info);
        }
        avformat_close_input(&format);
    }
    av_dict_free(&options);
    av_freep(&io->buffer);
    avio_context_free(&io);
    return 0;
}
