#pragma once
// The storage block of a warp or blend object: what OutputStorageBulk gives
// and what the constructors read back. All numbers are big-endian.
//
//   offset  size  field
//   0       4     magic "OVWB"
//   4       2     layout version, kWarpBlendBlockVersion (1)
//   6       2     kind: 0 linear warp, 1 projection warp, 2 complex-grid warp,
//                 16 blend colour adjustment
//   warp kinds:
//   8       4     columns of control points (2 for linear and projection)
//   12      4     rows of control points (2 for linear and projection)
//   16      8×n   n = columns × rows points, row by row from the top, each
//                 two float32 (x, y): where that point of the picture lands,
//                 as fractions of the output (0..1 is the output itself)
//   blend kind:
//   8       16    four float32 edge widths: left, top, right, bottom, as
//                 fractions of the blend map's width or height (0..1)
//   24      4     float32 curve exponent of the edge ramps (0.1..10)
//   28      12    three float32 channel gains: red, green, blue (0..1)
//
// A block that does not parse (another magic or version, a short block,
// counts or values out of range) is kept byte for byte by the object that
// received it, which then acts as no warp or no blend.
#include <QByteArray>
#include <QVector>

#include <cstdint>

constexpr quint16 kWarpBlendBlockVersion = 1;
constexpr quint16 kBlendBlockKind = 16;
constexpr int kMaxGridSide = 129;
// Control points stay within this many output sizes of the output.
constexpr float kMaxPointReach = 16.0f;

struct WarpPoint
{
    float x = 0;
    float y = 0;
    bool operator==(const WarpPoint &o) const { return x == o.x && y == o.y; }
};

struct WarpGridBlock
{
    quint16 kind = 0;
    int columns = 2;
    int rows = 2;
    QVector<WarpPoint> points;
};

struct BlendBlock
{
    float edges[4] = {0, 0, 0, 0};   // left, top, right, bottom
    float curve = 1.0f;
    float gains[3] = {1, 1, 1};      // red, green, blue
};

class WarpBlendBlock
{
public:
    static QByteArray writeGrid(const WarpGridBlock &grid);
    // False when the bytes are not a warp block of this layout.
    static bool readGrid(const QByteArray &bytes, WarpGridBlock *grid);
    static QByteArray writeBlend(const BlendBlock &blend);
    static bool readBlend(const QByteArray &bytes, BlendBlock *blend);
};
