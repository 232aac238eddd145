#include "d3d9/D3D9Compositor.h"

#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <climits>

namespace {

// Set while this thread composes, so that pixel access inside the
// composition does not try to compose again.
thread_local bool t_composing = false;

// 16 rows of a full-HD target are 120 KiB: a band stays in the core's cache
// while every layer passes over it.
constexpr int kBandRows = 16;
// A batch is composed once it holds this many operations.
constexpr size_t kMaxOperations = 256;

bool is32Bit(const IDirect3DSurface9* s)
{
    return s->format() == D3DFMT_A8R8G8B8 || s->format() == D3DFMT_X8R8G8B8;
}

struct ComposingScope {
    bool was = t_composing;
    ComposingScope() { t_composing = true; }
    ~ComposingScope() { t_composing = was; }
};

}

D3D9Compositor& D3D9Compositor::instance()
{
    static D3D9Compositor compositor;
    return compositor;
}

D3D9Compositor::~D3D9Compositor()
{
    flush();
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
    startBatch(target, {});
    m_top = std::min(m_top, int(op.rect.top));
    m_bottom = std::max(m_bottom, int(op.rect.bottom) - 1);
    m_operations.push_back(std::move(op));
    return true;
}

bool D3D9Compositor::queueDraw(IDirect3DSurface9* target, D3D9RasterDraw&& draw)
{
    if (!D3D9SoftConfig::current().batchComposition || !target || !is32Bit(target) || !draw.program
        || draw.triangles.size() > kMaxTriangles)
        return false;
    std::vector<IDirect3DSurface9*> sources;
    if (!draw.program->sources(&sources) || std::find(sources.begin(), sources.end(), target) != sources.end())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    startBatch(target, sources);
    m_top = std::min(m_top, draw.top);
    m_bottom = std::max(m_bottom, draw.bottom);
    Operation op;
    op.draw = std::move(draw);
    m_operations.push_back(std::move(op));
    return true;
}

void D3D9Compositor::flush()
{
    if (t_composing)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    composeAndRelease();
}

void D3D9Compositor::startBatch(IDirect3DSurface9* target, const std::vector<IDirect3DSurface9*>& sources)
{
    if ((m_target && m_target != target) || m_operations.size() >= kMaxOperations)
        composeAndRelease();
    if (!m_target) {
        m_target = target;
        target->AddRef();
        ++target->m_pendingWrites;
        m_top = INT_MAX;
        m_bottom = -1;
    }
    for (IDirect3DSurface9* s : sources) {
        s->AddRef();
        ++s->m_pendingReads;
        m_sources.push_back(s);
    }
}

void D3D9Compositor::composeAndRelease()
{
    if (!m_target)
        return;
    {
        const ComposingScope scope;
        compose();
    }
    // Programs go first: they point into the surfaces released after them.
    m_operations.clear();
    for (IDirect3DSurface9* s : m_sources) {
        --s->m_pendingReads;
        s->Release();
    }
    m_sources.clear();
    --m_target->m_pendingWrites;
    m_target->Release();
    m_target = nullptr;
}

void D3D9Compositor::compose()
{
    if (m_operations.empty() || m_bottom < m_top)
        return;
    uint8_t* const bits = m_target->rawBits();
    const int32_t pitch = m_target->pitch();
    const int bands = (m_bottom - m_top + kBandRows) / kBandRows;
    D3D9ThreadPool::instance().run(bands, [&](int band) {
        const ComposingScope scope;
        const int y0 = m_top + band * kBandRows;
        const int y1 = std::min(m_bottom + 1, y0 + kBandRows);
        for (const Operation& op : m_operations) {
            if (op.fill) {
                D3D9Rasterizer::fillRows(bits, pitch, op.rect, op.argb, y0, y1);
                continue;
            }
            const int first = std::max(y0, op.draw.top), end = std::min(y1, op.draw.bottom + 1);
            if (first < end)
                D3D9Rasterizer::shadeRows(bits, pitch, op.draw, first, end);
        }
    });
    m_target->touch();
}
