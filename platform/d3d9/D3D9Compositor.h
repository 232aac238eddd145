#pragma once
// Composition batches of the software device. Clears, small draws and
// outline pixels into a 32-bit target wait here and are then composed
// together, a band of
// rows at a time, each row through all of them in order, instead of one
// pass over the whole target per draw: the band stays in cache, and the
// runs of a row that cover the same pixels (a clear and the layers over it)
// are blended in one go with the pixels kept in registers.
//
// A batch holds references to its target and to every surface its draws
// read. Any access to the pixels of those surfaces (bits(), LockRect(), a
// sampler reading a waiting target) composes the batch first, so nothing
// can see or change pixels out of order. Each target has a batch of its
// own; a draw reading a waiting target, or writing one a batch reads,
// composes that batch first. A draw whose program cannot name what it
// reads is made at once, after the batches of what it touches.
//
// A frame (a fill of the whole target and what follows it) that repeats the
// target's last composed frame, over the same pixels of what it reads, is
// not composed again: an idle redraw of thousands of labels costs no pixels.
// Small draws wait as the vertices they came with and are set up only when
// their batch is composed, and a frame is compared with the kept one while
// it is queued: an unchanged frame costs neither set-up nor a second pass.
#include "d3d9/D3D9Rasterizer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class IDirect3DSurface9;

class D3D9Compositor {
public:
    static D3D9Compositor& instance();

    // Queue a clear of rect; false when the caller must make it at once
    // (batching off, a target that is not 32-bit).
    bool queueFill(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t argb);
    // Queue the pixels of rect in one colour (BGRA, as the pixel writer
    // packs it), blended or replacing, each written once; false when the
    // caller must write them at once. Pixels plotted one after another
    // along a row or down a column wait as one run: a frame's outlines are
    // thousands of them.
    bool queuePixels(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t bgra, const D3D9BlendState& blend);
    // The same for several rectangles in one colour, in order, under one
    // lock: the sides of an outline, thousands of them in a wall of frames.
    bool queuePixelRects(IDirect3DSurface9* target, const D3D9Rect* rects, size_t count, uint32_t bgra,
                         const D3D9BlendState& blend);
    // Queue a small draw by its vertices, set up only if the batch is
    // composed: a frame that repeats the kept one (compared by these
    // inputs, which give the same triangles) never sets its draws up.
    // False when the caller must draw it at once (batching off, a target
    // that is not 32-bit, a draw that reads its own target or whose
    // program names no sources).
    bool queueVertices(IDirect3DSurface9* target, const D3D9Rect& clip, const std::vector<D3D9RasterVertex>& vertices,
                       const std::vector<uint32_t>& indices, std::shared_ptr<const D3D9PixelProgram> program,
                       const D3D9BlendState& blend);


    // Composes everything waiting; returns at once when called from the
    // composition itself.
    void flush();
    // Composes the batches a look at surface's pixels must wait for: its
    // own, and when its pixels are about to change, those reading it. The
    // batches of other targets keep waiting, so that a frame read from in
    // the middle can still be kept whole.
    void settle(const IDirect3DSurface9* surface, bool forWriting);

    // Draws with more triangles than this are made at once with their own
    // binning (deformation meshes).
    static constexpr size_t kMaxTriangles = D3D9Rasterizer::kMaxRunsPerRow;

    // The surface whose pixels, with alpha 255, are all that target's
    // waiting frame writes (a whole fill at most, then one draw copying the
    // surface texel for pixel over the whole target), referenced; null for
    // any other frame. Its pixels can be shown for the target's without
    // composing it; the frame keeps waiting for anyone who reads the target.
    IDirect3DSurface9* wholeCopySource(const IDirect3DSurface9* target);

    // Batches not composed because the target already held their pixels.
    uint64_t keptFrames() const { return m_keptFrames; }
    // The threads that took part in the last composition (the calling one
    // included): a few for a light frame, all for a heavy one.
    int lastThreads() const { return m_lastThreads.load(std::memory_order_relaxed); }

    ~D3D9Compositor();

private:
    D3D9Compositor();

    struct Operation {
        bool fill = false;
        bool pixels = false;  // the pixels of rect written in argb with blend
        D3D9Rect rect;        // fill and pixels: the rectangle
        uint32_t argb = 0;
        D3D9BlendState blend;  // pixels
        D3D9RasterDraw draw;
        // A draw queued by its vertices: what prepare() takes, and whether
        // draw holds its triangles yet.
        std::vector<D3D9RasterVertex> vertices;
        std::vector<uint32_t> indices;
        D3D9Rect clip;
        bool prepared = true;
        bool isDraw() const { return !fill && !pixels; }
    };

    // The clears and draws waiting for one target. Several targets wait at
    // once (a frame clears every window before it draws into any), but no
    // batch reads the target of another: such a batch is composed first.
    struct Batch {
        IDirect3DSurface9* target = nullptr;  // referenced
        std::vector<IDirect3DSurface9*> sources;  // referenced, one entry per reference
        std::vector<Operation> operations;
        int top = 0, bottom = -1;
        // A batch that opens with a fill of the whole target is held to the
        // target's kept frame as it grows: each operation is compared with
        // the kept one at its place once the next one follows (a run of
        // pixels still grows until then), while it is fresh in the cache.
        // matched counts the operations found equal, from the first on;
        // tracking falls at the first that differs.
        bool tracking = false;
        uint64_t keptSerial = 0;
        size_t matched = 0;
        // The first `borrowed` operations are those of the kept frame, found
        // equal and not stored again: an idle redraw of thousands of labels
        // holds no copy of its frame. Copied in only when the batch turns
        // out to differ and is composed after all.
        size_t borrowed = 0;
        size_t size() const { return borrowed + operations.size(); }
    };

    // A composed frame: the operations from the last fill of the whole
    // target on (nothing before it shows), what they read at which
    // version, and the target's version once they were composed. A batch
    // with the same operations, reading the same versions, into the target
    // still at that version would write the pixels it holds.
    struct KeptFrame {
        IDirect3DSurface9* target = nullptr;  // referenced, as are the sources
        uint64_t serial = 0;  // tells a frame kept later for the same target apart
        uint64_t targetVersion = 0;
        std::vector<Operation> operations;
        std::vector<std::pair<IDirect3DSurface9*, uint64_t>> sources;
    };
    static constexpr size_t kKeptFrames = 16;
    // A batch is composed once it holds this many operations: a frame of
    // thousands of labels waits whole, so that an unchanged one is kept.
    static constexpr size_t kMaxOperations = 1 << 18;
    // Targets waiting at once; the oldest batch is composed to make room.
    static constexpr size_t kMaxBatches = 16;
    static bool sameOperation(const Operation& a, const Operation& b);
    static std::vector<Operation>::iterator lastWholeFill(Batch& batch);
    bool holdsFrame(const Batch& batch, std::vector<Operation>::const_iterator first) const;
    const KeptFrame* keptFor(const IDirect3DSurface9* target) const;
    // Called once an operation was appended to batch: compares the one
    // before it with the kept frame.
    void trackAppended(Batch& batch);
    // Stores the borrowed operations in the batch after all.
    void takeBorrowed(Batch& batch);
    // Whether a batch held to the kept frame from its first operation on
    // (some of them borrowed, maybe) repeats that frame whole.
    bool holdsTracked(const Batch& batch) const;
    // Stores the borrowed operations of the batches into target before its
    // kept frame goes.
    void takeBorrowedOf(const IDirect3DSurface9* target);
    // Gives an operation's lists back for later draws.
    void recycleOne(Operation& op);
    void keepFrame(Batch& batch, std::vector<Operation>::iterator first);
    void dropKept(KeptFrame& kept);
    // Queues one rectangle of pixels into batch; the lock is held.
    void appendPixels(Batch& batch, const D3D9Rect& r, uint32_t bgra, const D3D9BlendState& blend);
    // Clears operations, keeping their triangle, vertex and index lists
    // for later draws.
    void recycle(std::vector<Operation>& operations);
    // Sets up the draws of batch queued by their vertices and widens its
    // rows to theirs; their triangles go into emptied lists of earlier draws.
    void prepareDraws(Batch& batch);

    // The batch of target, with references to what the new draw reads.
    Batch& batchFor(IDirect3DSurface9* target, const std::vector<IDirect3DSurface9*>& sources);
    // Composes what must not wait beside a new draw into target (batches
    // reading the target, batches of what the draw reads, the target's own
    // once full) and gives the target's batch, made if need be.
    Batch& makeRoomFor(IDirect3DSurface9* target, const std::vector<IDirect3DSurface9*>& sources, bool targetRead,
                       bool sourceWritten);
    void composeAndRelease(size_t index);
    void composeAll();
    // Composes and releases the batches which(batch) names, in order.
    template <class Which>
    void composeWhere(Which which);
    void compose(Batch& batch);
    // Composes the batch's bands on as many threads as its work is worth
    // (D3D9ThreadPool::threadsFor): a light frame wakes few.
    void composeBands(Batch& batch);
    // Whether a later draw of the batch hides the fill whole (an opaque
    // quad over its rectangle): its pixels are never written, and weigh
    // nothing in the frame's work.
    static bool hiddenByLaterDraw(const Batch& batch, size_t fill);
    // The band's last operation when it is a draw over nothing else of the
    // band's rows y0 .. y1 - 1 but a fill of them whole (or over nothing of
    // the band at all): where it covers a row whole, only it shows there.
    static const D3D9RasterDraw* drawOverWholeRows(const Batch& batch, const std::vector<uint32_t>& band, int width,
                                                   int y0, int y1);
    // The pixel writes (see D3D9ThreadPool) of `rows` rows of the operation.
    int64_t workOf(const Operation& op, int rows);
    // Texels of the draw's picture per pixel it covers (more than 1 when
    // it is drawn smaller); 1 when that cannot be told.
    double texelsPerPixel(const D3D9RasterDraw& draw);
    // Writes the operations of one band that touch row y, runs over the
    // same pixels at once.
    // streams: the row's final pixels may pass the caches by (the caller
    // fences once after the rows it composed so).
    void composeRow(const Batch& batch, const std::vector<uint32_t>& band, uint32_t* row, int width, int y,
                    bool streams) const;
    // Drops the batch and its references.
    void release(Batch& batch);
    // Lets go of what the batch's draws read (their operations gone).
    static void releaseSources(Batch& batch);

    std::mutex m_mutex;
    std::vector<Batch> m_batches;  // oldest first
    std::vector<KeptFrame> m_kept;  // most recent last
    // Scratch of keepFrame and composeBands, kept for its capacity.
    std::vector<IDirect3DSurface9*> m_readScratch;
    std::vector<std::pair<IDirect3DSurface9*, uint64_t>> m_sourceScratch;
    std::vector<std::vector<uint32_t>> m_bandOps;
    // Emptied operation lists of released batches: the next frame's batch
    // takes one with its capacity instead of growing a new one.
    std::vector<std::vector<Operation>> m_spareOperations;
    std::vector<std::vector<D3D9RasterTriangle>> m_spareTriangles;
    std::vector<std::vector<D3D9RasterVertex>> m_spareVertices;
    std::vector<std::vector<uint32_t>> m_spareIndices;
    uint64_t m_keptFrames = 0;
    // Pictures converted straight into the rows of large targets are
    // written past the caches; OV_D3D9_STREAMED_STORES=0 writes them with
    // ordinary stores (measurements).
    bool m_streamedStores = true;
    std::atomic<int> m_lastThreads{0};
    uint64_t m_keptSerial = 0;
};
