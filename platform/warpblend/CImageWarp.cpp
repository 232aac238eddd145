#include "warpblend/CImageWarp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kUndoDepth = 256;

bool reachable(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kMaxPointReach && std::fabs(y) <= kMaxPointReach;
}

} // namespace

CImageWarp::CImageWarp(int kind, int columns, int rows)
    : m_kind(kind), m_columns(std::clamp(columns, 2, kMaxGridSide)), m_rows(std::clamp(rows, 2, kMaxGridSide))
{
    m_points.resize(m_columns * m_rows);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            m_points[r * m_columns + c] = {float(c) / float(m_columns - 1), float(r) / float(m_rows - 1)};
}

void CImageWarp::loadBlock(int length, const uint8_t *bytes)
{
    if (length <= 0 || !bytes)
        return;
    const QByteArray block(reinterpret_cast<const char *>(bytes), length);
    WarpGridBlock grid;
    if (!WarpBlendBlock::readGrid(block, &grid) || grid.kind != m_kind) {
        m_foreign = true;
        m_foreignBlock = block;
        return;
    }
    m_columns = grid.columns;
    m_rows = grid.rows;
    m_points = grid.points;
}

void CImageWarp::OutputStorageBulk(int *length, const uint8_t **bytes) const
{
    if (m_foreign) {
        m_block = m_foreignBlock;
    } else {
        WarpGridBlock grid;
        grid.kind = quint16(m_kind);
        grid.columns = m_columns;
        grid.rows = m_rows;
        grid.points = m_points;
        m_block = WarpBlendBlock::writeGrid(grid);
    }
    if (length)
        *length = m_block.size();
    if (bytes)
        *bytes = reinterpret_cast<const uint8_t *>(m_block.constData());
}

void CImageWarp::GetOriRangeRatio(float *r0, float *r1, float *r2, float *r3) const
{
    if (r0)
        *r0 = m_ratio[0];
    if (r1)
        *r1 = m_ratio[1];
    if (r2)
        *r2 = m_ratio[2];
    if (r3)
        *r3 = m_ratio[3];
}

bool CImageWarp::MovePoint(int index, float x, float y)
{
    if (m_foreign || index < 0 || index >= m_points.size() || !reachable(x, y))
        return false;
    m_undo.append({index, m_points[index], {x, y}});
    if (m_undo.size() > kUndoDepth)
        m_undo.removeFirst();
    m_redo.clear();
    placePoint(index, {x, y});
    return true;
}

bool CImageWarp::Undo()
{
    if (m_undo.isEmpty())
        return false;
    const PointEdit edit = m_undo.takeLast();
    m_redo.append(edit);
    placePoint(edit.index, edit.before);
    return true;
}

bool CImageWarp::Redo()
{
    if (m_redo.isEmpty())
        return false;
    const PointEdit edit = m_redo.takeLast();
    m_undo.append(edit);
    placePoint(edit.index, edit.after);
    return true;
}

void CImageWarp::placePoint(int index, WarpPoint p)
{
    m_points[index] = p;
    rebuildMap();
}

void CImageWarp::rebuildMap()
{
    constexpr int n = kWarpMapSide;
    QVector<WarpPoint> raw(n * n);
    float left = 0, top = 0, right = 1, bottom = 1;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            const WarpPoint p = m_foreign ? WarpPoint{float(k) / (n - 1), float(i) / (n - 1)}
                                          : warpedPoint(float(k) / (n - 1), float(i) / (n - 1));
            raw[i * n + k] = p;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const float width = right - left;
    const float height = bottom - top;
    m_map.resize(n * n * 2);
    for (int j = 0; j < n * n; ++j) {
        m_map[j * 2] = (raw[j].x - left) / width;
        m_map[j * 2 + 1] = (raw[j].y - top) / height;
    }
    m_ratio[0] = -left / width;
    m_ratio[1] = -top / height;
    m_ratio[2] = 1.0f / width;
    m_ratio[3] = 1.0f / height;
}

WarpPoint CImageWarp::bilinear(const WarpPoint &tl, const WarpPoint &tr, const WarpPoint &bl, const WarpPoint &br,
                               float u, float v)
{
    const float a = (1 - u) * (1 - v), b = u * (1 - v), c = (1 - u) * v, d = u * v;
    return {a * tl.x + b * tr.x + c * bl.x + d * br.x, a * tl.y + b * tr.y + c * bl.y + d * br.y};
}
