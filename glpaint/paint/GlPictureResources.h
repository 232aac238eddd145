#pragma once
// Encoded pictures (PNG, JPEG, ...) made available to
// CreateTextureFromResource under a (module, resource number) pair, as the
// module's resources would be.
#include <cstdint>
#include <vector>

class GlPictureResources {
public:
    // Replaces what the pair held before; an empty picture removes it.
    static void add(const void* module, int32_t resource, const uint8_t* data, size_t size);
    // False when nothing is registered under the pair.
    static bool find(const void* module, int32_t resource, std::vector<uint8_t>* bytes);
};
