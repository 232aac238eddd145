#pragma once
// An output effect: redraws a finished picture (the renderer's native
// texture) into the renderer's current target in 3D. Renderers make them by
// name (IVideoRender::CreateOutEffect); the effect instance that asked owns it.
#include <cstdint>

struct IOutEffect {
    virtual ~IOutEffect() = default;                                                  // 0
    // Makes the device resources; false when they cannot be made.
    virtual bool Create() = 0;                                                        // 1
    // One parameter as texts; the type (0 float, 1 bool, 2 int, 3 texture, 5 float4) is not used.
    virtual bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) = 0;  // 2
    // Draws a texture as IVideoRender::GetNativeTexture hands it out (the
    // record's plane slots, plane 0 first); false only when there is none.
    virtual bool Render(void* texture) = 0;                                           // 3
};
