#pragma once
// Composition batches of the software device. Clears and small draws into
// one 32-bit target wait here and are then composed together, a band of
// rows at a time, each row through all of them in order, instead of one
// pass over the whole target per draw: the band stays in cache, and the
// runs of a row that cover the same pixels (a clear and the layers over it)
// are blended in one go with the pixels kept in registers.
//
// A batch holds references to its target and to every surface its draws
// read. Any access to the pixels of those surfaces (bits(), LockRect(), a
// sampler reading a waiting target) composes the batch first, so nothing
// can see or change pixels out of order. A draw into another target, or one
// whose program cannot name what it reads, composes the batch and is then
// made as before.
#include "d3d9/D3D9Rasterizer.h"

#include <mutex>
#include <vector>

class IDirect3DSurface9;

class D3D9Compositor {
public:
    static D3D9Compositor& instance();

    // Queue a clear of rect / a prepared draw; false when the caller must
    // make it at once (batching off, a target that is not 32-bit, a draw
    // that reads its own target or whose program names no sources).
    bool queueFill(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t argb);
    bool queueDraw(IDirect3DSurface9* target, D3D9RasterDraw&& draw);

    // Composes everything waiting; returns at once when called from the
    // composition itself.
    void flush();

    // Draws with more triangles than this are made at once with their own
    // binning (deformation meshes).
    static constexpr size_t kMaxTriangles = D3D9Rasterizer::kMaxRunsPerRow;

    // Batches not composed because the target already held their pixels.
    uint64_t keptFrames() const { return m_keptFrames; }

    ~D3D9Compositor();

private:
    D3D9Compositor();

    struct Operation {
        bool fill = false;
        D3D9Rect rect;  // fill: the rectangle
        uint32_t argb = 0;
        D3D9RasterDraw draw;
    };

    // A composed frame: the operations from the last fill of the whole
    // target on (nothing before it shows), what they read at which
    // version, and the target's version once they were composed. A batch
    // with the same operations, reading the same versions, into the target
    // still at that version would write the pixels it holds.
    struct KeptFrame {
        IDirect3DSurface9* target = nullptr;  // referenced, as are the sources
        uint64_t targetVersion = 0;
        std::vector<Operation> operations;
        std::vector<std::pair<IDirect3DSurface9*, uint64_t>> sources;
    };
    static constexpr size_t kKeptFrames = 4;
    static bool sameOperation(const Operation& a, const Operation& b);
    std::vector<Operation>::const_iterator lastWholeFill() const;
    bool holdsFrame(std::vector<Operation>::const_iterator first) const;
    void keepFrame(std::vector<Operation>::const_iterator first);
    static void dropKept(KeptFrame& kept);

    // Composes a batch of another target (or a full one) first.
    void startBatch(IDirect3DSurface9* target, const std::vector<IDirect3DSurface9*>& sources);
    void composeAndRelease();
    void compose();
    void composeBands();
    // Writes every operation into row y, runs over the same pixels at once.
    void composeRow(uint32_t* row, int width, int y) const;
    // Drops the batch and its references.
    void release();

    std::mutex m_mutex;
    IDirect3DSurface9* m_target = nullptr;  // referenced while a batch waits
    std::vector<IDirect3DSurface9*> m_sources;  // referenced, one entry per reference
    std::vector<Operation> m_operations;
    int m_top = 0, m_bottom = -1;
    std::vector<KeptFrame> m_kept;  // most recent last
    // Scratch of keepFrame, kept for its capacity.
    std::vector<IDirect3DSurface9*> m_readScratch;
    std::vector<std::pair<IDirect3DSurface9*, uint64_t>> m_sourceScratch;
    uint64_t m_keptFrames = 0;
};
