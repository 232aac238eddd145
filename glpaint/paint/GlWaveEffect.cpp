#include "paint/GlWaveEffect.h"

#include "paint/COpenGlPaint.h"
#include "paint/GlOutEffectPainter.h"

#include "interfaces/RenderTypes.h"

GlWaveEffect::GlWaveEffect(COpenGlPaint* paint) : m_paint(paint) {}

bool GlWaveEffect::Create()
{
    m_created = m_paint != nullptr;
    return m_created;
}

bool GlWaveEffect::SetParameter(int32_t, const wchar_t*, const wchar_t*)
{
    return true;
}

bool GlWaveEffect::Render(void* texture)
{
    if (!texture || !m_created)
        return false;
    OutWaveMesh::collapse(OutWaveMesh::advance(), &m_work);
    GlOutEffectDraw draw;
    draw.texture = texture;
    draw.vertices = m_work.data();
    draw.vertexCount = int(m_work.size());
    draw.primitive = GL_TRIANGLES;
    const RenderCamera camera{{0, 0, 400}, {0, 0, 0}, {0, 1, 0}, 4.0f / 3.0f, 3.14159265358979f / 2, 0.1f, 1000.0f};
    draw.transforms.push_back(GlMatrix::camera(camera));
    return m_paint->drawOutEffect(draw);
}
