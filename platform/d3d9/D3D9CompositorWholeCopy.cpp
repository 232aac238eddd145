// Whether a target's waiting frame is one picture copied whole onto it: a
// window showing a texture of its own size (the real texture of a cut or a
// fade). Presenting such a window copies the picture once, straight from
// the texture, instead of into the back buffer and from there again.
#include "d3d9/D3D9Compositor.h"

#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <cmath>

namespace {

// Texture coordinates within this many texels of a texel's centre sample it alone.
constexpr double kTexelSlack = 1e-3;

struct Corner {
    bool right = false, bottom = false;
    bool operator==(const Corner& o) const { return right == o.right && bottom == o.bottom; }
};

// The corner of a width x height target a vertex lies on, sampling the
// texel under each pixel centre (the texel edges on the pixel edges, as
// the renderer snaps whole-pixel quads); false for any other vertex.
bool cornerOf(const D3D9RasterVertex& v, int width, int height, Corner* corner)
{
    const auto near = [](double a, double b) { return std::fabs(a - b) <= kTexelSlack; };
    const double x = double(v.x) + 0.5, y = double(v.y) + 0.5;
    if (!(near(x, 0) || near(x, width)) || !(near(y, 0) || near(y, height)) || v.rhw != 1.0f)
        return false;
    corner->right = near(x, width);
    corner->bottom = near(y, height);
    return near(double(v.u0) * width, x) && near(double(v.v0) * height, y);
}

// Two triangles of corners that split the rectangle along a diagonal: their
// shared corners lie opposite, and each has one of the other two.
bool splitsTheRectangle(const std::vector<Corner>& corners)
{
    if (corners.size() != 6)
        return false;
    const auto holds = [&](int first, const Corner& c) {
        return std::find(corners.begin() + first, corners.begin() + first + 3, c) != corners.begin() + first + 3;
    };
    std::vector<Corner> shared;
    for (int k = 0; k < 3; ++k)
        if (holds(3, corners[size_t(k)]) && std::find(shared.begin(), shared.end(), corners[size_t(k)]) == shared.end())
            shared.push_back(corners[size_t(k)]);
    if (shared.size() != 2 || shared[0].right == shared[1].right || shared[0].bottom == shared[1].bottom)
        return false;
    // Three distinct corners each, the two shared ones and one more.
    for (int first : {0, 3})
        for (int k = 0; k < 3; ++k)
            for (int j = k + 1; j < 3; ++j)
                if (corners[size_t(first + k)] == corners[size_t(first + j)])
                    return false;
    return true;
}

} // namespace

IDirect3DSurface9* D3D9Compositor::wholeCopySource(const IDirect3DSurface9* target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = std::find_if(m_batches.begin(), m_batches.end(),
                              [target](const Batch& batch) { return batch.target == target; });
    if (found == m_batches.end())
        return nullptr;
    Batch& batch = *found;
    takeBorrowed(batch);
    const int width = int(target->width()), height = int(target->height());
    auto first = lastWholeFill(batch);
    first = first == batch.operations.end() ? batch.operations.begin() : first + 1;
    // Nothing but a whole fill (which the copy hides) before the one draw.
    if (batch.operations.end() - first != 1 || !first->isDraw())
        return nullptr;
    const Operation& op = *first;
    const D3D9PixelProgram* program = op.draw.program.get();
    IDirect3DSurface9* source = program ? program->copiedSurface() : nullptr;
    if (!source || source == target || int(source->width()) != width || int(source->height()) != height
        || !(op.draw.blend.replaces() || op.draw.blend.blendsOver()) || op.clip.left > 0 || op.clip.top > 0
        || op.clip.right < width || op.clip.bottom < height || op.indices.size() != 6)
        return nullptr;
    std::vector<Corner> corners;
    for (uint32_t index : op.indices) {
        Corner corner;
        if (index >= op.vertices.size() || !cornerOf(op.vertices[index], width, height, &corner))
            return nullptr;
        corners.push_back(corner);
    }
    if (!splitsTheRectangle(corners))
        return nullptr;
    source->AddRef();
    return source;
}
