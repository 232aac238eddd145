// Frames kept between passes: a batch whose operations repeat the last ones
// for its target reuses the kept picture instead of composing again; the
// kept operations and the triangle lists they held are recycled.
#include "d3d9/D3D9Compositor.h"

#include "d3d9/D3D9HeldPictureRows.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <xmmintrin.h>

namespace {
// Triangle lists kept for reuse, and the longest list kept.
constexpr size_t kSpareTriangleLists = size_t(1) << 17;
constexpr size_t kSpareTriangles = 4;

bool sameRect(const D3D9Rect& a, const D3D9Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool sameTriangle(const D3D9RasterTriangle& a, const D3D9RasterTriangle& b)
{
    return std::equal(a.a, a.a + 3, b.a) && std::equal(a.b, a.b + 3, b.b) && std::equal(a.c, a.c + 3, b.c)
        && std::equal(a.inclusive, a.inclusive + 3, b.inclusive) && a.top == b.top && a.bottom == b.bottom
        && a.perspective == b.perspective
        && std::memcmp(a.plane, b.plane, sizeof a.plane) == 0;
}

} // namespace

bool D3D9Compositor::sameOperation(const Operation& a, const Operation& b)
{
    if (a.fill != b.fill || a.pixels != b.pixels)
        return false;
    if (a.fill)
        return sameRect(a.rect, b.rect) && a.argb == b.argb;
    if (a.pixels)
        return sameRect(a.rect, b.rect) && a.argb == b.argb && a.blend.enabled == b.blend.enabled
            && a.blend.source == b.blend.source && a.blend.destination == b.blend.destination;
    const D3D9RasterDraw& x = a.draw;
    const D3D9RasterDraw& y = b.draw;
    const bool sameProgram = x.program == y.program || (x.program && y.program && x.program->sameAs(*y.program));
    const bool sameBlend = x.blend.enabled == y.blend.enabled && x.blend.source == y.blend.source
        && x.blend.destination == y.blend.destination;
    // Draws queued by their vertices are told apart by them: the same
    // vertices, indices and clip give the same triangles, bit for bit.
    const bool byVertices = !a.vertices.empty() || !b.vertices.empty();
    if (byVertices)
        return sameProgram && sameBlend && sameRect(a.clip, b.clip) && a.indices == b.indices
            && a.vertices.size() == b.vertices.size()
            && std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(D3D9RasterVertex)) == 0;
    return sameProgram && sameBlend && sameRect(x.clip, y.clip) && x.top == y.top
        && x.bottom == y.bottom && x.quad == y.quad
        && std::equal(x.triangles.begin(), x.triangles.end(), y.triangles.begin(), y.triangles.end(), sameTriangle);
}

std::vector<D3D9Compositor::Operation>::iterator D3D9Compositor::lastWholeFill(Batch& batch)
{
    const int width = int(batch.target->width()), height = int(batch.target->height());
    const auto whole = [&](const Operation& op) {
        return op.fill && op.rect.left <= 0 && op.rect.top <= 0 && op.rect.right >= width && op.rect.bottom >= height;
    };
    // queueFill() drops what waits before a fill of the whole target, so
    // such a fill only ever opens a batch: a frame of thousands of draws is
    // not walked back to find it.
    if (!batch.operations.empty() && whole(batch.operations.front()))
        return batch.operations.begin();
    for (auto it = batch.operations.end(); it != batch.operations.begin();) {
        --it;
        if (whole(*it))
            return it;
    }
    return batch.operations.end();
}

const D3D9Compositor::KeptFrame* D3D9Compositor::keptFor(const IDirect3DSurface9* target) const
{
    for (const KeptFrame& kept : m_kept)
        if (kept.target == target)
            return &kept;
    return nullptr;
}

void D3D9Compositor::trackAppended(Batch& batch)
{
    std::vector<Operation>& ops = batch.operations;
    if (batch.size() == 1) {
        // A fill of the whole target hides what was before: from here the
        // batch may repeat the kept frame.
        const Operation& op = ops.front();
        const KeptFrame* kept = keptFor(batch.target);
        batch.tracking = kept && op.fill && op.rect.left <= 0 && op.rect.top <= 0
            && op.rect.right >= int32_t(batch.target->width()) && op.rect.bottom >= int32_t(batch.target->height());
        batch.keptSerial = kept ? kept->serial : 0;
        batch.matched = 0;
        return;
    }
    if (!batch.tracking)
        return;
    const KeptFrame* kept = keptFor(batch.target);
    const size_t done = batch.size() - 2;  // the operation before the new one no longer grows
    const size_t stored = done - batch.borrowed;  // its place in ops
    if (kept && kept->serial == batch.keptSerial && batch.matched == done && done < kept->operations.size()
        && sameOperation(ops[stored], kept->operations[done])) {
        batch.matched = done + 1;
        // Equal to the kept one: borrowed instead of stored, while all
        // before it is.
        if (stored == 0) {
            recycleOne(ops.front());
            ops.erase(ops.begin());
            ++batch.borrowed;
        }
        return;
    }
    batch.tracking = false;
    takeBorrowed(batch);
}

void D3D9Compositor::takeBorrowed(Batch& batch)
{
    if (batch.borrowed == 0)
        return;
    const KeptFrame* kept = keptFor(batch.target);
    std::vector<Operation> whole;
    if (!m_spareOperations.empty()) {
        whole.swap(m_spareOperations.back());
        m_spareOperations.pop_back();
    }
    whole.reserve(batch.size());
    whole.insert(whole.end(), kept->operations.begin(), kept->operations.begin() + ptrdiff_t(batch.borrowed));
    // The kept draws are set up already: their rows widen the batch's here,
    // as prepareDraws() would have widened them.
    for (const Operation& op : whole)
        if (op.isDraw() && op.draw.bottom >= op.draw.top) {
            batch.top = std::min(batch.top, op.draw.top);
            batch.bottom = std::max(batch.bottom, op.draw.bottom);
        }
    std::move(batch.operations.begin(), batch.operations.end(), std::back_inserter(whole));
    batch.operations.clear();
    batch.operations.swap(whole);
    if (m_spareOperations.size() < kMaxBatches && whole.capacity() > 0) {
        m_spareOperations.emplace_back();
        m_spareOperations.back().swap(whole);
    }
    batch.borrowed = 0;
}

void D3D9Compositor::takeBorrowedOf(const IDirect3DSurface9* target)
{
    for (Batch& batch : m_batches)
        if (batch.target == target)
            takeBorrowed(batch);
}

bool D3D9Compositor::holdsTracked(const Batch& batch) const
{
    // Held to the kept frame as it grew: only what followed the last
    // operation compared is compared now.
    const KeptFrame* kept = keptFor(batch.target);
    if (!batch.tracking || !kept || kept->serial != batch.keptSerial || kept->operations.size() != batch.size()
        || batch.target->version() != kept->targetVersion
        || !std::equal(batch.operations.begin() + ptrdiff_t(batch.matched - batch.borrowed), batch.operations.end(),
                       kept->operations.begin() + ptrdiff_t(batch.matched), sameOperation))
        return false;
    for (const auto& [surface, version] : kept->sources)
        if (surface->version() != version)
            return false;
    return true;
}

bool D3D9Compositor::holdsFrame(const Batch& batch, std::vector<Operation>::const_iterator first) const
{
    if (first == batch.operations.cbegin())
        return holdsTracked(batch);
    for (const KeptFrame& kept : m_kept) {
        if (kept.target != batch.target)
            continue;
        if (batch.target->version() != kept.targetVersion
            || !std::equal(first, batch.operations.cend(), kept.operations.begin(), kept.operations.end(),
                           sameOperation))
            return false;
        // The same programs read the same surfaces: unchanged since?
        for (const auto& [surface, version] : kept.sources)
            if (surface->version() != version)
                return false;
        return true;
    }
    return false;
}

void D3D9Compositor::recycle(std::vector<Operation>& operations)
{
    for (Operation& op : operations)
        recycleOne(op);
    operations.clear();
}

void D3D9Compositor::recycleOne(Operation& op)
{
    if (op.vertices.capacity() > 0 && m_spareVertices.size() < kSpareTriangleLists) {
        op.vertices.clear();
        m_spareVertices.push_back(std::move(op.vertices));
    }
    if (op.indices.capacity() > 0 && m_spareIndices.size() < kSpareTriangleLists) {
        op.indices.clear();
        m_spareIndices.push_back(std::move(op.indices));
    }
    std::vector<D3D9RasterTriangle>& triangles = op.draw.triangles;
    if (triangles.capacity() == 0 || triangles.capacity() > kSpareTriangles
        || m_spareTriangles.size() >= kSpareTriangleLists)
        return;
    triangles.clear();
    m_spareTriangles.push_back(std::move(triangles));
}

void D3D9Compositor::dropKept(KeptFrame& kept)
{
    // Programs go first: they point into the surfaces released after them.
    recycle(kept.operations);
    for (auto& source : kept.sources)
        source.first->Release();
    kept.sources.clear();
    if (kept.target)
        kept.target->Release();
    kept.target = nullptr;
}

void D3D9Compositor::keepFrame(Batch& batch, std::vector<Operation>::iterator first)
{
    // Frames of targets no one else holds go.
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->target != batch.target && it->target->refCount() == 1) {
            takeBorrowedOf(it->target);
            dropKept(*it);
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
    // One frame a target, most recent last. The slot and its vectors serve
    // again on the next frame, so a playing target allocates little here.
    const auto found = std::find_if(m_kept.begin(), m_kept.end(),
                                    [&batch](const KeptFrame& kept) { return kept.target == batch.target; });
    if (found != m_kept.end()) {
        std::rotate(found, found + 1, m_kept.end());
    } else {
        if (m_kept.size() >= kKeptFrames) {
            takeBorrowedOf(m_kept.front().target);
            dropKept(m_kept.front());
            m_kept.erase(m_kept.begin());
        }
        m_kept.emplace_back();
    }
    KeptFrame& kept = m_kept.back();
    // References to what is kept now are taken before the old ones go.
    batch.target->AddRef();
    m_readScratch.clear();
    for (auto op = first; op != batch.operations.end(); ++op)
        if (op->isDraw())
            op->draw.program->sources(&m_readScratch);
    m_sourceScratch.clear();
    for (IDirect3DSurface9* surface : m_readScratch) {
        surface->AddRef();
        m_sourceScratch.emplace_back(surface, surface->version());
    }
    dropKept(kept);
    kept.target = batch.target;
    kept.serial = ++m_keptSerial;
    kept.targetVersion = batch.target->version();
    // The batch is released next: its operations move over instead of
    // being copied (a wall of labels is thousands of them).
    batch.operations.erase(batch.operations.begin(), first);
    kept.operations.swap(batch.operations);
    kept.sources.swap(m_sourceScratch);
}
