#include "d3d9/D3D9Compositor.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <xmmintrin.h>

namespace {

bool is32Bit(const IDirect3DSurface9* s)
{
    return s->format() == D3DFMT_A8R8G8B8 || s->format() == D3DFMT_X8R8G8B8;
}

} // namespace

D3D9Compositor& D3D9Compositor::instance()
{
    // Never destroyed: render threads may still draw while the process
    // exits, after the statics made before them went.
    static D3D9Compositor& compositor = *new D3D9Compositor;
    return compositor;
}

D3D9Compositor::D3D9Compositor()
{
    // The pool must outlive the compositor.
    D3D9ThreadPool::instance();
    if (const char* env = std::getenv("OV_D3D9_STREAMED_STORES"))
        m_streamedStores = std::atoi(env) != 0;
}

D3D9Compositor::~D3D9Compositor()
{
    // At exit nobody looks at pixels any more: the batches are dropped.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Batch& batch : m_batches)
        release(batch);
    m_batches.clear();
    for (KeptFrame& kept : m_kept)
        dropKept(kept);
}

bool D3D9Compositor::queueFill(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t argb)
{
    if (!D3D9SoftConfig::current().batchComposition || !target || !is32Bit(target))
        return false;
    Operation op;
    op.fill = true;
    op.rect = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, int32_t(target->width())),
               std::min(rect.bottom, int32_t(target->height()))};
    op.argb = argb;
    if (op.rect.isEmpty())
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    Batch& batch = batchFor(target, {});
    // A fill of the whole target hides everything waiting before it: a
    // target drawn every frame and looked at seldom does not pile up frames
    // nor hold what they read.
    if (op.rect.left == 0 && op.rect.top == 0 && op.rect.right == int32_t(target->width())
        && op.rect.bottom == int32_t(target->height()) && batch.size() > 0) {
        recycle(batch.operations);
        batch.borrowed = 0;
        releaseSources(batch);
        batch.top = INT_MAX;
        batch.bottom = -1;
    }
    batch.top = std::min(batch.top, int(op.rect.top));
    batch.bottom = std::max(batch.bottom, int(op.rect.bottom) - 1);
    batch.operations.push_back(std::move(op));
    trackAppended(batch);
    return true;
}

bool D3D9Compositor::queueVertices(IDirect3DSurface9* target, const D3D9Rect& clip,
                                   const std::vector<D3D9RasterVertex>& vertices, const std::vector<uint32_t>& indices,
                                   std::shared_ptr<const D3D9PixelProgram> program, const D3D9BlendState& blend)
{
    if (!D3D9SoftConfig::current().batchComposition || !target || !is32Bit(target) || !program
        || indices.size() / 3 > kMaxTriangles)
        return false;
    // Kept for its capacity: thousands of labels are queued a frame.
    thread_local std::vector<IDirect3DSurface9*> sources;
    sources.clear();
    if (!program->sources(&sources) || std::find(sources.begin(), sources.end(), target) != sources.end())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Batch& batch = batchFor(target, sources);
    Operation op;
    op.prepared = false;
    op.clip = clip;
    if (!m_spareVertices.empty()) {
        op.vertices.swap(m_spareVertices.back());
        m_spareVertices.pop_back();
    }
    if (!m_spareIndices.empty()) {
        op.indices.swap(m_spareIndices.back());
        m_spareIndices.pop_back();
    }
    op.vertices.assign(vertices.begin(), vertices.end());
    op.indices.assign(indices.begin(), indices.end());
    op.draw.program = std::move(program);
    op.draw.blend = blend;
    batch.operations.push_back(std::move(op));
    trackAppended(batch);
    return true;
}

void D3D9Compositor::prepareDraws(Batch& batch)
{
    for (Operation& op : batch.operations) {
        if (op.prepared)
            continue;
        op.prepared = true;
        if (op.draw.triangles.capacity() == 0 && !m_spareTriangles.empty()) {
            op.draw.triangles.swap(m_spareTriangles.back());
            m_spareTriangles.pop_back();
        }
        if (!D3D9Rasterizer::prepare(batch.target, op.clip, op.vertices, op.indices, &op.draw)) {
            // Nothing of it inside the clip: it covers no rows.
            op.draw.top = 0;
            op.draw.bottom = -1;
            continue;
        }
        batch.top = std::min(batch.top, op.draw.top);
        batch.bottom = std::max(batch.bottom, op.draw.bottom);
    }
}

bool D3D9Compositor::queuePixels(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t bgra,
                                 const D3D9BlendState& blend)
{
    return queuePixelRects(target, &rect, 1, bgra, blend);
}

namespace {
D3D9Rect insideTarget(const D3D9Rect& rect, const IDirect3DSurface9* target)
{
    return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, int32_t(target->width())),
            std::min(rect.bottom, int32_t(target->height()))};
}

} // namespace

bool D3D9Compositor::queuePixelRects(IDirect3DSurface9* target, const D3D9Rect* rects, size_t count, uint32_t bgra,
                                     const D3D9BlendState& blend)
{
    if (!D3D9SoftConfig::current().batchComposition || !target || !is32Bit(target)
        || !(blend.replaces() || blend.blendsOver()))
        return false;
    size_t first = 0;
    while (first < count && insideTarget(rects[first], target).isEmpty())
        ++first;
    if (first == count)
        return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    Batch* batch = &batchFor(target, {});
    for (size_t k = first; k < count; ++k) {
        const D3D9Rect r = insideTarget(rects[k], target);
        if (r.isEmpty())
            continue;
        // A batch that filled up is composed before the next rectangle, as
        // one call a rectangle would have it.
        if (batch->size() >= kMaxOperations)
            batch = &batchFor(target, {});
        appendPixels(*batch, r, bgra, blend);
    }
    return true;
}

void D3D9Compositor::appendPixels(Batch& batch, const D3D9Rect& r, uint32_t bgra, const D3D9BlendState& blend)
{
    batch.top = std::min(batch.top, int(r.top));
    batch.bottom = std::max(batch.bottom, int(r.bottom) - 1);
    // Pixels going on along the row or down the column of the run before
    // join it: they are apart, so one pass writes what one at a time would.
    if (!batch.operations.empty()) {
        Operation& last = batch.operations.back();
        const bool same = last.pixels && last.argb == bgra && last.blend.enabled == blend.enabled
            && last.blend.source == blend.source && last.blend.destination == blend.destination;
        if (same && last.rect.top == r.top && last.rect.bottom == r.bottom && r.left == last.rect.right
            && r.height() == 1) {
            last.rect.right = r.right;
            return;
        }
        if (same && last.rect.left == r.left && last.rect.right == r.right && r.top == last.rect.bottom
            && r.width() == 1) {
            last.rect.bottom = r.bottom;
            return;
        }
    }
    Operation op;
    op.pixels = true;
    op.rect = r;
    op.argb = bgra;
    op.blend = blend;
    batch.operations.push_back(std::move(op));
    trackAppended(batch);
}
