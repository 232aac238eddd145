#pragma once
// Draws through any renderer of the contract (IVideoRender only): targets,
// pictures from pixels or decoded frames, draws, and pixels read back.
#include "interfaces/IVideoRender.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <map>
#include <memory>
#include <string>
#include <vector>

struct GoldenFrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using GoldenFrame = std::unique_ptr<AVFrame, GoldenFrameDeleter>;

class RenderGoldenHarness {
public:
    explicit RenderGoldenHarness(IVideoRender* renderer) : m_renderer(renderer) {}
    IVideoRender* renderer() const { return m_renderer; }

    // A render-target texture made the current target and cleared.
    RenderObjectId target(int width, int height, uint32_t clear);
    // Makes an existing target current again.
    bool setTarget(RenderObjectId id);
    // A texture of a BGRA picture (0xAARRGGBB, rows top first).
    RenderObjectId picture(int width, int height, const std::vector<uint32_t>& pixels);
    // A texture of a decoded frame; 0 when the upload fails.
    RenderObjectId frame(const AVFrame& frame);
    // Pixels of a texture as 0xAARRGGBB, rows top first.
    std::vector<uint32_t> pixels(RenderObjectId id, int* width = nullptr, int* height = nullptr);
    bool draw(RenderObjectId texture, const PointRect& dest, const std::string& effect, const std::string& technique,
              const DrawProperties* properties = nullptr, std::map<int, EffectParamText> params = {},
              const PointRect* source = nullptr);

    static PointRect quad(double x0, double y0, double x1, double y1);
    static DrawProperties defaultProperties();
    static GoldenFrame makeFrame(int format, int width, int height);

private:
    IVideoRender* m_renderer;
};
