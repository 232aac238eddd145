#pragma once
// The renderer of a render kind on this platform: kind 3 (OpenGL) is GlPaint
// when it can draw here, and otherwise the software Direct3D device, with a
// log line saying why; kinds 0 and 1 are the Direct3D renderers.
#include "interfaces/IVideoRender.h"

#include <functional>
#include <memory>

class OvRendererChoice {
public:
    static constexpr int32_t kOpenGl = 3;
    static constexpr int32_t kDirect3D9Ex = 1;
    using Maker = std::function<std::shared_ptr<IVideoRender>(int32_t kind)>;

    // software makes a Direct3D renderer of a kind (0 or 1).
    static std::shared_ptr<IVideoRender> create(int32_t kind, const Maker& software);
};
