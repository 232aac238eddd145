#include "paint/GlWaveEffect.h"

#include "paint/COpenGlPaint.h"

#include "interfaces/RenderTypes.h"

#include <mutex>

namespace {

constexpr float kCell = 20.0f / 3.0f;
constexpr float kHalfWidth = 400.0f;
constexpr float kHalfHeight = 300.0f;
constexpr int kPhaseCycle = 10;    // renders per phase
constexpr int kCollapseEvery = 20; // triangles: every tenth cell of a row

// Shared by every wave effect of the process.
std::mutex animationMutex;
int renders = 0;
int currentPhase = 0;

} // namespace

GlWaveEffect::GlWaveEffect(COpenGlPaint* paint) : m_paint(paint) {}

int GlWaveEffect::renderCount()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    return renders;
}

int GlWaveEffect::phase()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    return currentPhase;
}

int GlWaveEffect::advance()
{
    std::lock_guard<std::mutex> lock(animationMutex);
    if (++renders % kPhaseCycle == 1)
        currentPhase = (currentPhase + 2) % kPhaseCycle;
    return currentPhase;
}

void GlWaveEffect::buildBaseMesh()
{
    m_base.clear();
    m_base.reserve(kVertices);
    for (int i = 0; i < kRows; ++i) {
        for (int c = 0; c < kColumns; ++c) {
            const float x0 = c * kCell - kHalfWidth, x1 = (c + 1) * kCell - kHalfWidth;
            const float y0 = i * kCell - kHalfHeight, y1 = (i + 1) * kCell - kHalfHeight;
            const float u0 = float(c) / kColumns, u1 = float(c + 1) / kColumns;
            const float q0 = 1.0f - float(i) / kRows, q1 = 1.0f - float(i + 1) / kRows;
            m_base.insert(m_base.end(), {{x0, y0, 0, u0, q0}, {x0, y1, 0, u0, q1}, {x1, y1, 0, u1, q1},
                                         {x0, y0, 0, u0, q0}, {x1, y1, 0, u1, q1}, {x1, y0, 0, u1, q0}});
        }
    }
}

bool GlWaveEffect::Create()
{
    if (!m_paint)
        return false;
    if (m_base.empty())
        buildBaseMesh();
    m_work = m_base;
    return true;
}

bool GlWaveEffect::SetParameter(int32_t, const wchar_t*, const wchar_t*)
{
    return true;
}

void GlWaveEffect::collapseColumns(int phase)
{
    m_work = m_base;
    const int perRow = kColumns * 2;
    for (int t = 0; t < kTriangles; ++t) {
        const int number = t % perRow;
        if (number % kCollapseEvery == phase || number % kCollapseEvery == phase + 1)
            for (int k = 0; k < 3; ++k)
                m_work[size_t(t) * 3 + k].x = 0.0f;
    }
}

bool GlWaveEffect::Render(void* texture)
{
    if (!texture || m_base.empty())
        return false;
    collapseColumns(advance());
    GlOutEffectDraw draw;
    draw.texture = texture;
    draw.vertices = m_work.data();
    draw.vertexCount = int(m_work.size());
    draw.primitive = GL_TRIANGLES;
    const RenderCamera camera{{0, 0, 400}, {0, 0, 0}, {0, 1, 0}, 4.0f / 3.0f, 3.14159265358979f / 2, 0.1f, 1000.0f};
    draw.transforms.push_back(GlMatrix::camera(camera));
    return m_paint->drawOutEffect(draw);
}
