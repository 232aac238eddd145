#pragma once
// What the software adapter reports, and the faults tests can make it show.
// Process-wide; set before devices are created.
#include <cstdint>

struct D3D9SoftConfig {
    uint32_t adapterCount = 1;
    uint32_t maxTextureWidth = 8192;
    uint32_t maxTextureHeight = 8192;
    bool hardwareTransform = true;
    // Bit n set: multisample type n is accepted (none by default: the
    // software device does not multisample).
    uint32_t multisampleMask = 0;
    uint32_t displayWidth = 1920;
    uint32_t displayHeight = 1080;
    uint32_t refreshRate = 60;
    // Clears and small draws of one target wait and are composed together
    // (D3D9Compositor); off, each is made at once.
    bool batchComposition = true;

    // Faults.
    bool failCreateDevice = false;
    // Vertex buffers that may still be created before creation fails; -1 never fails.
    int vertexBuffersBeforeFailure = -1;
    bool failSwapChain = false;
    bool failReset = false;
    // An effect resource id whose compilation fails (0 none).
    int failEffectResource = 0;

    static D3D9SoftConfig& current();
    // Back to the defaults above.
    static void reset();
};
