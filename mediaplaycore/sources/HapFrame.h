#pragma once
// The compressed texture inside one HAP frame, read without decompressing
// the texture itself: the frame's section header, its second-stage
// compression (none, Snappy, or chunks of either described by a decode
// instructions section) and the DXT blocks that come out. Every size, count
// and offset is checked against the bytes given and against the texture the
// picture size calls for before anything is read or written.
#include <cstddef>
#include <cstdint>
#include <string>

class HapFrame {
public:
    // The textures handed on as they are; the pixel-format numbers frames of
    // them carry (outside FFmpeg's pixel formats).
    enum Texture : int {
        None = 0,
        Dxt1 = 65734,      // "Hap1": DXT1 blocks, opaque colour
        Dxt5 = 65735,      // "Hap5": DXT5 blocks, colour and alpha
        YCoCgDxt5 = 65736  // "HapY": scaled YCoCg in DXT5 blocks
    };

    // The texture of a stream's codec tag; None for the other HAP variants.
    static Texture textureOfCodecTag(uint32_t codecTag);
    // Bytes of one row of 4 x 4 blocks, and of the whole texture, of a picture size.
    static size_t blockRowBytes(Texture texture, int width);
    static size_t textureBytes(Texture texture, int width, int height);

    // Reads one frame's bytes into `blocks` (textureBytes(texture, width,
    // height) bytes). False, with the reason in `error`, for a frame of
    // another texture, a malformed or truncated frame, or one whose blocks
    // do not fill the texture exactly.
    static bool decode(const uint8_t* data, size_t size, Texture texture, int width, int height, uint8_t* blocks,
                       std::string* error);

private:
    struct Section {
        const uint8_t* payload = nullptr;
        size_t size = 0;
        uint8_t type = 0;
        size_t headerAndPayload = 0;
    };
    static bool readSection(const uint8_t* data, size_t size, Section* section);
    static bool expand(uint8_t compressor, const uint8_t* data, size_t size, uint8_t* out, size_t room,
                       size_t* written, std::string* error);
    static bool decodeChunks(const Section& frame, uint8_t* blocks, size_t total, std::string* error);
};
