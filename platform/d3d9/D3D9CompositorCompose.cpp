// Composing the waiting batches: when a batch is composed (a flush, a read or
// write of its target or sources, room for another), and the composition
// itself, band by band over worker threads, each row passing through the
// batch's operations.
#include "d3d9/D3D9Compositor.h"

#include "d3d9/D3D9HeldPictureRows.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <xmmintrin.h>

namespace {
// Set while this thread composes, so that pixel access inside the
// composition does not try to compose again.
thread_local bool t_composing = false;

// 16 rows of a full-HD target are 120 KiB: a band stays in the core's cache
// while every layer passes over it.
constexpr int kBandRows = 16;
// Jobs a thread of a composition takes at least, on average: enough for
// the threads to even out when one is held up. Bands of narrow targets
// are joined into jobs of up to kJobPixels, which are worth a claim;
// wider bands stay one a job, so the last of a frame ends soon.
constexpr int kJobsPerThread = 8;
constexpr int64_t kJobPixels = 64 * 1024;
// Areas up to this many target pixels are composed on the calling thread.
constexpr int64_t kInlinePixels = 64 * 1024;
// Targets of at least this many pixels (8 MB and more: full HD and up)
// do not stay in the shared cache until their next read beside the
// decoders filling it with pictures, so a picture converted straight into
// their rows is written past the caches instead of each line being read in
// first: a third less time for a full-HD video frame.
constexpr int64_t kStreamedTargetPixels = int64_t(1920) * 1080;

// The runs of one row that cover the same pixels, waiting to be written
// together: a base (a fill colour, replacing pixels or the row itself) and
// the layers blended over it. Its pixels may live in the row itself: while
// the base is not the row, nothing reads the row under the stack, so one
// layer (or the replacing pixels) can be shaded straight into it instead
// of into scratch and copied.
struct RowStack {
    bool active = false;
    int x0 = 0, x1 = -1;
    bool colourBase = false;
    bool inRow = false;  // the base or a layer is held in the row
    uint32_t colour = 0;
    const uint32_t* base = nullptr;
    D3D9Layer layers[D3D9PixelKernels::kMaxStack];
    int count = 0;
    // The top layer lies in the row with its alpha at 255: written already.
    bool topWritten = false;

    void write(uint32_t* row)
    {
        if (!active)
            return;
        const int n = x1 - x0 + 1;
        uint32_t* dst = row + x0;
        // An opaque layer hides the base and the layers under it: blended
        // over anything it gives its own colour at full alpha.
        int first = count - 1;
        while (first >= 0 && !layers[first].opaque)
            --first;
        const D3D9PixelKernels& k = D3D9PixelKernels::active();
        if (first == count - 1 && first >= 0) {
            if (!topWritten)
                k.copyOpaque(dst, layers[first].pixels, n);
        } else if (first >= 0) {
            k.blendStack(dst, nullptr, 0, layers + first, count - first, n);
        } else if (count > 0) {
            k.blendStack(dst, colourBase ? nullptr : (base ? base : dst), colour, layers, count, n);
        } else if (colourBase) {
            std::fill(dst, dst + n, colour);
        } else if (base && base != dst) {
            std::memcpy(dst, base, size_t(n) * 4);
        }
        clear();
    }
    // Only what write() reads is reset: the layers past count are never
    // read, and copying a whole empty stack over this one costs more than
    // a short row (two string moves of 300 bytes each).
    void clear()
    {
        active = false;
        colourBase = false;
        inRow = false;
        topWritten = false;
        base = nullptr;
        count = 0;
    }
    // Drops what is waiting when a fill of from .. to would cover it all.
    void coveredBy(int from, int to)
    {
        if (active && from <= x0 && to >= x1)
            clear();
    }
    void start(int from, int to)
    {
        active = true;
        x0 = from;
        x1 = to;
    }
    // A fill alone: its colour can be the base of runs inside it.
    bool colourOnly() const { return active && colourBase && count == 0 && !base; }
    // Nothing reads the row under the stack, and no pixels of it are held there.
    bool rowIsFree() const { return !inRow && (colourBase || base); }
};

// A fill not written yet, beside the stack and apart from it: runs inside
// it take its colour as their base, and only the pixels no run covers are
// filled. Layers side by side over a clear (a grid) so never fill first.
struct PendingFill {
    bool active = false;
    int x0 = 0, x1 = -1;
    uint32_t colour = 0;

    void write(uint32_t* row)
    {
        if (active && x1 >= x0)
            std::fill(row + x0, row + x1 + 1, colour);
        active = false;
    }
    // Written first when a run from .. to overlaps it without lying inside.
    void writeIfOverlaps(uint32_t* row, int from, int to)
    {
        if (active && from <= x1 && to >= x0)
            write(row);
    }
    bool contains(int from, int to) const { return active && from >= x0 && to <= x1; }
    // Dropped when a fill of from .. to covers it all.
    void coveredBy(int from, int to)
    {
        if (from <= x0 && to >= x1)
            active = false;
    }
    // Hands the pixels from .. to over as the base of a new stack: those
    // left of them are filled now, those right of them stay pending.
    void takeInto(uint32_t* row, int from, int to, RowStack* stack)
    {
        std::fill(row + x0, row + from, colour);
        stack->start(from, to);
        stack->colourBase = true;
        stack->colour = colour;
        x0 = to + 1;
        active = x0 <= x1;
    }
};

// Writes the fills and runs of one row in order, runs over the same
// pixels at once.
class RowComposer {
public:
    // Aims the composer at the next row; nothing of the last one waits (finish() wrote it).
    void begin(uint32_t* row, int width, int y, bool streams)
    {
        m_row = row;
        m_width = width;
        m_y = y;
        m_streams = streams;
        m_stack.clear();
        m_pending.active = false;
    }

    void fill(int x0, int x1, uint32_t argb)
    {
        m_stack.coveredBy(x0, x1);
        m_stack.write(m_row);
        m_pending.coveredBy(x0, x1);
        m_pending.writeIfOverlaps(m_row, x0, x1);
        m_stack.start(x0, x1);
        m_stack.colourBase = true;
        m_stack.colour = argb;
    }

    void draw(const D3D9RasterDraw& draw, const D3D9RowRun& run)
    {
        layer(run, draw.blend, draw.program->shadesOpaque(), [&](uint32_t* into) {
            return D3D9Rasterizer::shadeRun(m_row, draw, run, m_y, into, m_streams && into == m_row + run.x0);
        });
    }

    // Pixels of one colour written as a run of a draw would be: blended over
    // or replacing, exactly as the pixel writer blends them one by one.
    void paint(int x0, int x1, uint32_t bgra, const D3D9BlendState& blend)
    {
        const D3D9RowRun run{x0, x1, nullptr};
        layer(run, blend, false, [&](uint32_t* into) {
            std::fill(into, into + (x1 - x0 + 1), bgra);
            return D3D9LinearRun{into, false, false};
        });
    }

    void finish()
    {
        m_stack.write(m_row);
        m_pending.write(m_row);
    }

private:
    template <class Shade>
    void layer(const D3D9RowRun& run, const D3D9BlendState& blend, bool opaque, Shade shade)
    {
        const bool over = blend.blendsOver(), replace = blend.replaces();
        const bool joins = over && m_stack.active && m_stack.x0 == run.x0 && m_stack.x1 == run.x1
            && m_stack.count < D3D9PixelKernels::kMaxStack;
        if (!joins)
            startRun(run, over, replace);
        const D3D9LinearRun pixels = shade(shadeInto(run, over && opaque, over, replace));
        if (!pixels.pixels)
            return;  // written through the float path
        if (!over && !replace) {
            D3D9Rasterizer::blendRow(m_row + run.x0, pixels.pixels, run.x1 - run.x0 + 1, pixels.opaque, blend);
            return;
        }
        if (!m_stack.active)
            m_stack.start(run.x0, run.x1);
        const bool inRow = pixels.pixels == m_row + run.x0;
        m_stack.inRow = m_stack.inRow || inRow;
        if (replace && !pixels.opaque) {
            m_stack.base = pixels.pixels;
        } else {
            m_stack.layers[m_stack.count++] = {pixels.pixels, pixels.opaque};
            m_stack.topWritten = inRow && pixels.opaque && pixels.alphaFull;
        }
    }

    // Writes what waits before a run that does not join the stack; a fill
    // waiting alone is kept back, and a run inside it takes its colour.
    void startRun(const D3D9RowRun& run, bool over, bool replace)
    {
        const bool stacks = over || replace;
        if (stacks && m_stack.colourOnly()) {
            m_pending.write(m_row);
            m_pending = {true, m_stack.x0, m_stack.x1, m_stack.colour};
            m_stack.clear();
        }
        m_stack.write(m_row);
        if (stacks && m_pending.contains(run.x0, run.x1)) {
            m_pending.takeInto(m_row, run.x0, run.x1, &m_stack);
            // Replacing pixels hide the colour.
            m_stack.colourBase = over;
        } else {
            m_pending.writeIfOverlaps(m_row, run.x0, run.x1);
        }
    }

    // Pixels replacing the row's are shaded straight into it, and so are a
    // layer's that hides whatever lies under it, or while nothing under the
    // stack is read from the row.
    uint32_t* shadeInto(const D3D9RowRun& run, bool hides, bool over, bool replace)
    {
        // Scratch 0 holds replacing pixels, scratch k the k-th layer's.
        thread_local std::vector<uint32_t> scratch[D3D9PixelKernels::kMaxStack + 1];
        if (replace || hides)
            return m_row + run.x0;
        if (over && m_stack.active && m_stack.rowIsFree())
            return m_row + run.x0;
        std::vector<uint32_t>& buffer = scratch[m_stack.count + 1];
        if (int(buffer.size()) < m_width)
            buffer.resize(size_t(m_width));
        return buffer.data();
    }

    uint32_t* m_row = nullptr;
    int m_width = 0;
    int m_y = 0;
    bool m_streams = false;  // pixels shaded into the row may pass the caches by
    RowStack m_stack;
    PendingFill m_pending;
};

struct ComposingScope {
    bool was = t_composing;
    ComposingScope() { t_composing = true; }
    ~ComposingScope() { t_composing = was; }
};

} // namespace

void D3D9Compositor::flush()
{
    if (t_composing)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    composeAll();
}

template <class Which>
void D3D9Compositor::composeWhere(Which which)
{
    for (size_t k = 0; k < m_batches.size();) {
        if (which(const_cast<const Batch&>(m_batches[k])))
            composeAndRelease(k);
        else
            ++k;
    }
}

void D3D9Compositor::settle(const IDirect3DSurface9* surface, bool forWriting)
{
    if (t_composing)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    composeWhere([&](const Batch& batch) {
        return batch.target == surface
            || (forWriting && std::find(batch.sources.begin(), batch.sources.end(), surface) != batch.sources.end());
    });
}

D3D9Compositor::Batch& D3D9Compositor::batchFor(IDirect3DSurface9* target,
                                                const std::vector<IDirect3DSurface9*>& sources)
{
    // The surfaces' own counts tell whether a batch reads or writes them,
    // so a draw among thousands scans the batches only when one must go.
    const bool targetRead = target->m_pendingReads.load(std::memory_order_relaxed) > 0;
    const bool sourceWritten = std::any_of(sources.begin(), sources.end(), [](IDirect3DSurface9* s) {
        return s->m_pendingWrites.load(std::memory_order_relaxed) > 0;
    });
    // The batch drawn into last is most often the one asked for again.
    const bool last = !targetRead && !sourceWritten && !m_batches.empty() && m_batches.back().target == target
        && m_batches.back().size() < kMaxOperations;
    Batch& batch = last ? m_batches.back() : makeRoomFor(target, sources, targetRead, sourceWritten);
    for (IDirect3DSurface9* s : sources) {
        s->AddRef();
        ++s->m_pendingReads;
        batch.sources.push_back(s);
    }
    return batch;
}

D3D9Compositor::Batch& D3D9Compositor::makeRoomFor(IDirect3DSurface9* target,
                                                   const std::vector<IDirect3DSurface9*>& sources, bool targetRead,
                                                   bool sourceWritten)
{
    const auto reads = [](const Batch& batch, IDirect3DSurface9* surface) {
        return std::find(batch.sources.begin(), batch.sources.end(), surface) != batch.sources.end();
    };
    composeWhere([&](const Batch& batch) {
        return batch.target == target
            ? batch.size() >= kMaxOperations
            : (targetRead && reads(batch, target))
                || (sourceWritten && std::find(sources.begin(), sources.end(), batch.target) != sources.end());
    });
    auto found = std::find_if(m_batches.begin(), m_batches.end(),
                              [target](const Batch& batch) { return batch.target == target; });
    if (found == m_batches.end()) {
        // A target only its batch still holds can never be looked at: its
        // draws are dropped, and what they read is let go.
        for (size_t k = 0; k < m_batches.size();) {
            if (m_batches[k].target->refCount() == 1) {
                release(m_batches[k]);
                m_batches.erase(m_batches.begin() + ptrdiff_t(k));
            } else {
                ++k;
            }
        }
        if (m_batches.size() >= kMaxBatches)
            composeAndRelease(0);
        m_batches.emplace_back();
        found = m_batches.end() - 1;
        found->target = target;
        if (!m_spareOperations.empty()) {
            found->operations.swap(m_spareOperations.back());
            m_spareOperations.pop_back();
        }
        target->AddRef();
        ++target->m_pendingWrites;
        found->top = INT_MAX;
        found->bottom = -1;
    }
    return *found;
}

void D3D9Compositor::composeAndRelease(size_t index)
{
    {
        const ComposingScope scope;
        compose(m_batches[index]);
    }
    release(m_batches[index]);
    m_batches.erase(m_batches.begin() + ptrdiff_t(index));
}

void D3D9Compositor::composeAll()
{
    // No batch reads the target of another: any order gives the same pixels.
    while (!m_batches.empty())
        composeAndRelease(0);
}

void D3D9Compositor::releaseSources(Batch& batch)
{
    for (IDirect3DSurface9* s : batch.sources) {
        --s->m_pendingReads;
        s->Release();
    }
    batch.sources.clear();
}

void D3D9Compositor::release(Batch& batch)
{
    if (!batch.target)
        return;
    // Programs go first: they point into the surfaces released after them.
    recycle(batch.operations);
    batch.borrowed = 0;
    if (m_spareOperations.size() < kMaxBatches && batch.operations.capacity() > 0) {
        m_spareOperations.emplace_back();
        m_spareOperations.back().swap(batch.operations);
    }
    releaseSources(batch);
    --batch.target->m_pendingWrites;
    batch.target->Release();
    batch.target = nullptr;
}

void D3D9Compositor::composeRow(const Batch& batch, const std::vector<uint32_t>& band, uint32_t* row, int width,
                                int y, bool streams) const
{
    // One composer a thread, aimed at each row in turn: its stack of layers
    // is not set up afresh for every row (2160 of them in a 4K frame). A
    // composition never starts another on its thread (flush and settle
    // return at once there), so no row finds it in use.
    thread_local RowComposer composer;
    composer.begin(row, width, y, streams);
    const std::vector<Operation>& ops = batch.operations;
    // Nothing before the last fill of the whole row shows in it (a batch
    // never reads its target): frames a batch holds before its last one are
    // not drawn again.
    auto first = band.end();
    while (first != band.begin()) {
        --first;
        const Operation& op = ops[*first];
        if (op.fill && y >= op.rect.top && y < op.rect.bottom && op.rect.left <= 0 && op.rect.right >= width)
            break;
    }
    D3D9RowRun runs[D3D9Rasterizer::kMaxRunsPerRow];
    for (auto it = first; it != band.end(); ++it) {
        const Operation& op = ops[*it];
        if (op.fill || op.pixels) {
            if (y < op.rect.top || y >= op.rect.bottom)
                continue;
            if (op.fill)
                composer.fill(op.rect.left, op.rect.right - 1, op.argb);
            else
                composer.paint(op.rect.left, op.rect.right - 1, op.argb, op.blend);
            continue;
        }
        if (y < op.draw.top || y > op.draw.bottom)
            continue;
        const int count = D3D9Rasterizer::rowRuns(op.draw, y, runs);
        for (int r = 0; r < count; ++r)
            composer.draw(op.draw, runs[r]);
    }
    composer.finish();
}

void D3D9Compositor::compose(Batch& batch)
{
    if (batch.size() == 0)
        return;
    if (batch.borrowed > 0) {
        if (holdsTracked(batch)) {
            ++m_keptFrames;
            return;
        }
        takeBorrowed(batch);
    }
    const auto whole = lastWholeFill(batch);
    if (whole != batch.operations.end() && holdsFrame(batch, whole)) {
        ++m_keptFrames;
        return;
    }
    prepareDraws(batch);
    if (batch.bottom < batch.top)
        return;
    composeBands(batch);
    if (whole != batch.operations.end())
        keepFrame(batch, whole);
}

void D3D9Compositor::composeBands(Batch& batch)
{
    IDirect3DSurface9* const target = batch.target;
    uint8_t* const bits = target->rawBits();
    const int32_t pitch = target->pitch();
    const int width = int(target->width());
    const int top = batch.top, bottom = batch.bottom;
    const int bands = (bottom - top + kBandRows) / kBandRows;
    const bool streams = m_streamedStores && int64_t(width) * target->height() >= kStreamedTargetPixels;
    // Each band walks only the operations that touch it: a frame of
    // thousands of small draws passes each row over a few of them.
    if (m_bandOps.size() < size_t(bands))
        m_bandOps.resize(size_t(bands));
    for (int band = 0; band < bands; ++band)
        m_bandOps[size_t(band)].clear();
    int64_t work = 0;
    for (size_t k = 0; k < batch.operations.size(); ++k) {
        const Operation& op = batch.operations[k];
        const int from = op.isDraw() ? op.draw.top : int(op.rect.top);
        const int to = op.isDraw() ? op.draw.bottom : int(op.rect.bottom) - 1;
        const int first = std::max(from, top), last = std::min(to, bottom);
        if (first <= last && !(op.fill && hiddenByLaterDraw(batch, k)))
            work += workOf(op, last - first + 1);
        for (int band = (first - top) / kBandRows; first <= last && band <= (last - top) / kBandRows; ++band)
            m_bandOps[size_t(band)].push_back(uint32_t(k));
    }
    const auto composeBand = [&](int band) {
        const ComposingScope scope;
        const int y0 = top + band * kBandRows;
        const int y1 = std::min(bottom + 1, y0 + kBandRows);
        const std::vector<uint32_t>& ops = m_bandOps[size_t(band)];
        if (ops.empty())
            return;
        const D3D9HeldPictureRows video(drawOverWholeRows(batch, ops, width, y0, y1));
        for (int y = video.writeRows(bits, pitch, width, y0, y1, streams) ? y1 : y0; y < y1; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * pitch);
            if (!video.writeRow(row, width, y, streams))
                composeRow(batch, ops, row, width, y, streams);
        }
        // One fence a band, not a row: a fence waits until the row's
        // streamed lines have reached memory, and 2160 such waits a 4K
        // frame stalled each thread once a row. The job's end, which tells
        // the caller the band is done, comes after it.
        if (streams)
            _mm_sfence();
    };
    // A small area (a label, a border) is done before the workers would
    // have woken: thousands of them per frame must not wake the pool each.
    if (int64_t(bottom - top + 1) * width <= kInlinePixels) {
        m_lastThreads = 1;
        for (int band = 0; band < bands; ++band)
            composeBand(band);
    } else {
        // Bands go to the threads as they come free, however many take part,
        // a few neighbours a job when they are many for the threads: each
        // job taken passes one cache line between them.
        D3D9ThreadPool& pool = D3D9ThreadPool::instance();
        const int threads = std::min(bands, pool.threadsFor(work));
        m_lastThreads = threads;
        const int mostPerJob = std::max(1, int(kJobPixels / (int64_t(kBandRows) * width)));
        const int perJob = std::clamp(bands / (threads * kJobsPerThread), 1, mostPerJob);
        pool.run((bands + perJob - 1) / perJob,
                 [&](int job) {
                     for (int band = job * perJob; band < std::min(bands, (job + 1) * perJob); ++band)
                         composeBand(band);
                 },
                 threads);
    }
    target->touch();
}

const D3D9RasterDraw* D3D9Compositor::drawOverWholeRows(const Batch& batch, const std::vector<uint32_t>& band,
                                                        int width, int y0, int y1)
{
    const Operation& last = batch.operations[band.back()];
    if (!last.isDraw())
        return nullptr;
    if (band.size() == 1)
        return &last.draw;
    const Operation& under = batch.operations[band[band.size() - 2]];
    const bool wholeRows = under.fill && under.rect.left <= 0 && under.rect.right >= width && under.rect.top <= y0
        && under.rect.bottom >= y1;
    return wholeRows ? &last.draw : nullptr;
}

bool D3D9Compositor::hiddenByLaterDraw(const Batch& batch, size_t fill)
{
    // A frame's clear is followed by its layers: a look at the next few
    // operations finds the one that hides it, if any.
    constexpr size_t kLookAhead = 8;
    const D3D9Rect& r = batch.operations[fill].rect;
    const size_t end = std::min(batch.operations.size(), fill + 1 + kLookAhead);
    for (size_t k = fill + 1; k < end; ++k) {
        const Operation& op = batch.operations[k];
        if (!op.isDraw() || !op.prepared || !op.draw.quad)
            continue;
        const D3D9RasterDraw& draw = op.draw;
        if (draw.top > r.top || draw.bottom < r.bottom - 1 || draw.left > r.left || draw.right < r.right - 1
            || !draw.program || !draw.program->shadesOpaque() || !(draw.blend.replaces() || draw.blend.blendsOver()))
            continue;
        // A quad is convex: covering the rectangle's first and last rows,
        // it covers the rows between. Only the thread count rests on this.
        auto covers = [&](int y) {
            D3D9RowRun runs[D3D9Rasterizer::kMaxRunsPerRow];
            const int n = D3D9Rasterizer::rowRuns(draw, y, runs);
            return n == 1 && runs[0].x0 <= r.left && runs[0].x1 >= r.right - 1;
        };
        if (covers(r.top) && covers(r.bottom - 1))
            return true;
    }
    return false;
}

int64_t D3D9Compositor::workOf(const Operation& op, int rows)
{
    // A fill writes without reading, and under an opaque layer not at all.
    if (op.fill)
        return int64_t(rows) * op.rect.width() / 2;
    if (op.pixels)
        return int64_t(rows) * op.rect.width();
    const D3D9RasterDraw& draw = op.draw;
    const int64_t pixels = int64_t(rows) * std::max(0, draw.right - draw.left + 1);
    // Blends other than over or replacing go through the float path.
    const int blend = draw.blend.replaces() || draw.blend.blendsOver() ? 1 : 4;
    double perPixel = double(draw.program->pixelWork() * blend);
    // Small draws are weighed by their pixels alone: thousands of labels
    // need no look at what they read.
    if (pixels >= kInlinePixels) {
        // A picture drawn smaller reads more of its texels for each pixel
        // (about half a pixel's work each), and any scaled one filters them.
        const double texels = texelsPerPixel(draw);
        if (texels > 1.01)
            perPixel += (texels - 1) / 2;
        if (std::fabs(texels - 1) > 0.01)
            perPixel += 1;
    }
    return int64_t(double(pixels) * perPixel);
}

double D3D9Compositor::texelsPerPixel(const D3D9RasterDraw& draw)
{
    if (draw.triangles.empty() || draw.triangles.front().perspective)
        return 1;
    m_readScratch.clear();
    draw.program->sources(&m_readScratch);
    if (m_readScratch.empty())
        return 1;
    // The first surface is the picture (the luma plane of planar video).
    const IDirect3DSurface9* picture = m_readScratch.front();
    const auto& plane = draw.triangles.front().plane;
    // Texture coordinates per pixel across and down (channels u0 and v0).
    const double texelsAcross = std::fabs(plane[0][1] * plane[1][2] - plane[0][2] * plane[1][1]);
    return texelsAcross * double(picture->width()) * double(picture->height());
}
