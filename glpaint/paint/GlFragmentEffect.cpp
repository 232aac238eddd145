#include "paint/GlFragmentEffect.h"

#include "paint/COpenGlPaint.h"
#include "paint/GlOutEffectPainter.h"

#include "interfaces/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;
// The circle the copies sit on leans back by this much.
constexpr double kTiltDegrees = 80.0;

double radians(int degrees)
{
    return double(degrees) * kPi / 180.0;
}

} // namespace

GlFragmentEffect::GlFragmentEffect(COpenGlPaint* paint) : m_paint(paint) {}

bool GlFragmentEffect::Create()
{
    m_created = m_paint != nullptr;
    return m_created;
}

bool GlFragmentEffect::SetParameter(int32_t, const wchar_t* name, const wchar_t* value)
{
    m_settings.set(name, value);
    return true;
}

bool GlFragmentEffect::Render(void* texture)
{
    if (!texture || !m_created)
        return false;
    int width = 0, height = 0;
    if (!m_paint->nativeTextureSize(texture, &width, &height) || height <= 0)
        return false;
    m_settings.distance = int(float(width) * 0.25f);
    const float w = float(width) / 2, h = float(height) / 2;
    const GlOutEffectDraw::Vertex quad[4] = {{-w, h, 0, 0, 0}, {w, h, 0, 1, 0}, {w, -h, 0, 1, 1}, {-w, -h, 0, 0, 1}};
    GlOutEffectDraw draw;
    draw.texture = texture;
    draw.vertices = quad;
    draw.vertexCount = 4;
    draw.primitive = GL_TRIANGLE_FAN;
    draw.clearFirst = true;
    draw.depthTest = true;
    const RenderCamera camera{{0, 0, -h}, {0, 0, 0}, {0, 1, 0}, float(width) / float(height), float(kPi / 2),
                              1.0f, float(std::max(width, height))};
    const GlMatrix viewProjection = GlMatrix::camera(camera);
    const double d = m_settings.distance;
    const double tilt = radians(int(kTiltDegrees));
    const int step = m_settings.fragments > 0 ? 360 / m_settings.fragments : 0;
    for (int i = 0; i < m_settings.fragments; ++i) {
        const double a = radians((m_settings.rotation + 45 + i * step) % 360);
        // The scaling first, then the turns about x, y and z, then the place on the circle.
        const GlMatrix world = GlMatrix::translation(std::sin(a) * d, std::cos(a) * std::sin(tilt) * d,
                                                     std::cos(a) * std::cos(tilt) * d)
            * GlMatrix::rotationZ(radians(m_settings.rotationZ)) * GlMatrix::rotationY(radians(m_settings.rotationY))
            * GlMatrix::rotationX(radians(m_settings.rotationX)) * GlMatrix::scaling(m_settings.scale);
        draw.transforms.push_back(viewProjection * world);
    }
    return m_paint->drawOutEffect(draw);
}
