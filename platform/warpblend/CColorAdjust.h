#pragma once
// The blend colour adjustment of an output: soft edges where two projectors
// overlap, shaped by a curve exponent, and a gain per colour channel. It gives
// the alpha map of its size: width × height BGRA pixels, row by row, where
// blue, green and red are the blend weight (the edge ramps) times the
// channel's gain, and alpha is 255: the renderer multiplies the picture by
// the map, so the output stays opaque and only its light is dimmed. Edge
// ramps are t^curve with t running from 0 at the outer edge to 1 at the
// inner end of the edge's width, sampled at pixel centres.
#include "warpblend/WarpBlendBlock.h"

#include <QByteArray>

#include <cstdint>

constexpr int kMaxBlendSide = 16384;
constexpr qint64 kMaxBlendPixels = qint64(7680) * 4320;

class CColorAdjust
{
public:
    // The storage block of OutputStorageBulk (empty: no blend) and the alpha
    // map's size. A size outside 1..16384 per side, or above 7680 × 4320
    // pixels, gives no alpha map.
    CColorAdjust(int length, const uint8_t *bytes, int width, int height);
    CColorAdjust(const CColorAdjust &) = delete;
    CColorAdjust &operator=(const CColorAdjust &) = delete;

    void OutputStorageBulk(int *length, const uint8_t **bytes) const;
    // Null when the object has no map.
    const uint8_t *GetAlphaMap() const { return m_map.isEmpty() ? nullptr : reinterpret_cast<const uint8_t *>(m_map.constData()); }
    int MapWidth() const { return m_width; }
    int MapHeight() const { return m_height; }

    const BlendBlock &Settings() const { return m_settings; }
    // False for values out of the block's ranges; the map follows a change.
    bool SetSettings(const BlendBlock &settings);
    bool IsForeignBlock() const { return m_foreign; }

private:
    void rebuildMap();

    BlendBlock m_settings;
    int m_width;
    int m_height;
    QByteArray m_map;
    bool m_foreign = false;
    QByteArray m_foreignBlock;
    mutable QByteArray m_block;
};
