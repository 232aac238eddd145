#include "warpblend/CColorAdjust.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// The ramp of one axis: the product of the near edge's and the far edge's
// ramps at each pixel centre.
QVector<float> axisRamp(int size, float nearEdge, float farEdge, float curve)
{
    QVector<float> ramp(size, 1.0f);
    const double nearWidth = double(nearEdge) * size;
    const double farWidth = double(farEdge) * size;
    for (int i = 0; i < size; ++i) {
        const double centre = i + 0.5;
        double a = 1.0;
        if (nearWidth > 0)
            a *= std::pow(std::min(1.0, centre / nearWidth), double(curve));
        if (farWidth > 0)
            a *= std::pow(std::min(1.0, (size - centre) / farWidth), double(curve));
        ramp[i] = float(a);
    }
    return ramp;
}

uint8_t toByte(double value)
{
    return uint8_t(std::clamp(std::lround(value * 255.0), 0L, 255L));
}

} // namespace

CColorAdjust::CColorAdjust(int length, const uint8_t *bytes, int width, int height) : m_width(width), m_height(height)
{
    if (length > 0 && bytes) {
        const QByteArray block(reinterpret_cast<const char *>(bytes), length);
        if (!WarpBlendBlock::readBlend(block, &m_settings)) {
            m_foreign = true;
            m_foreignBlock = block;
        }
    }
    rebuildMap();
}

void CColorAdjust::OutputStorageBulk(int *length, const uint8_t **bytes) const
{
    m_block = m_foreign ? m_foreignBlock : WarpBlendBlock::writeBlend(m_settings);
    if (length)
        *length = m_block.size();
    if (bytes)
        *bytes = reinterpret_cast<const uint8_t *>(m_block.constData());
}

bool CColorAdjust::SetSettings(const BlendBlock &settings)
{
    BlendBlock checked;
    if (!WarpBlendBlock::readBlend(WarpBlendBlock::writeBlend(settings), &checked))
        return false;
    m_settings = checked;
    m_foreign = false;
    m_foreignBlock.clear();
    rebuildMap();
    return true;
}

void CColorAdjust::rebuildMap()
{
    m_map.clear();
    if (m_width < 1 || m_height < 1 || m_width > kMaxBlendSide || m_height > kMaxBlendSide
        || qint64(m_width) * m_height > kMaxBlendPixels)
        return;
    const BlendBlock &s = m_settings;
    const QVector<float> across = axisRamp(m_width, s.edges[0], s.edges[2], s.curve);
    const QVector<float> down = axisRamp(m_height, s.edges[1], s.edges[3], s.curve);
    m_map.resize(int(qint64(m_width) * m_height * 4));
    auto *out = reinterpret_cast<uint8_t *>(m_map.data());
    for (int y = 0; y < m_height; ++y) {
        auto *pixel = out + qint64(y) * m_width * 4;
        for (int x = 0; x < m_width; ++x, pixel += 4) {
            const double a = double(across[x]) * double(down[y]);
            pixel[0] = toByte(a * s.gains[2]);
            pixel[1] = toByte(a * s.gains[1]);
            pixel[2] = toByte(a * s.gains[0]);
            pixel[3] = 255;
        }
    }
}
