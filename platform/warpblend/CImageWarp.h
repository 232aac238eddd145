#pragma once
// The base of our warp engines. A warp moves a grid of control points of the
// picture to new places on the output; its kind decides how the picture
// between the points follows. It gives the warp map the renderer draws: a
// kWarpMapSide × kWarpMapSide grid of (x, y) float pairs, row by row, where
// entry (row i, column k) is where the picture point (k / 256, i / 256) lands,
// as fractions of the whole warp picture. The whole picture is the bounding
// box of the output and every warped point, so a warp that pushes the
// picture past the output's edges still fits its map; GetOriRangeRatio gives
// the output's place inside it.
//
// Point edits can be undone and redone. The map is rebuilt after each edit.
#include "warpblend/WarpBlendBlock.h"

#include <QByteArray>
#include <QVector>

#include <cstdint>

constexpr int kWarpMapSide = 257;

class CImageWarp
{
public:
    virtual ~CImageWarp() = default;
    CImageWarp(const CImageWarp &) = delete;
    CImageWarp &operator=(const CImageWarp &) = delete;

    // 0 linear, 1 projection, 2 complex grid.
    virtual int GetWarpType() const = 0;

    // The storage block (WarpBlendBlock.h); the bytes stay owned by the object.
    virtual void OutputStorageBulk(int *length, const uint8_t **bytes) const;
    const float *GetWarpMap() const { return m_map.constData(); }
    // The output's range inside the whole warp picture, as fractions of it:
    // horizontal offset, vertical offset, width, height.
    virtual void GetOriRangeRatio(float *r0, float *r1, float *r2, float *r3) const;

    int ColumnCount() const { return m_columns; }
    int RowCount() const { return m_rows; }
    const QVector<WarpPoint> &Points() const { return m_points; }
    // Moves one control point (row-major index); false for an index outside
    // the grid or a place out of reach. The edit joins the undo history and
    // clears the redo history.
    bool MovePoint(int index, float x, float y);
    bool CanUndo() const { return !m_undo.isEmpty(); }
    bool CanRedo() const { return !m_redo.isEmpty(); }
    bool Undo();
    bool Redo();
    // The block was not one this layout reads: it is kept unchanged and the
    // warp acts as none.
    bool IsForeignBlock() const { return m_foreign; }

protected:
    // A grid of columns × rows points placed evenly over the output.
    CImageWarp(int kind, int columns, int rows);
    // Reads the block; an empty block gives the even grid.
    void loadBlock(int length, const uint8_t *bytes);
    // Where the picture point (u, v), 0..1, lands on the output.
    virtual WarpPoint warpedPoint(float u, float v) const = 0;
    // The point (u, v) of the quadrilateral spanned bilinearly by four corners.
    static WarpPoint bilinear(const WarpPoint &tl, const WarpPoint &tr, const WarpPoint &bl, const WarpPoint &br,
                              float u, float v);
    void rebuildMap();

private:
    struct PointEdit
    {
        int index;
        WarpPoint before;
        WarpPoint after;
    };
    void placePoint(int index, WarpPoint p);

    int m_kind;
    int m_columns;
    int m_rows;
    QVector<WarpPoint> m_points;
    QVector<PointEdit> m_undo;
    QVector<PointEdit> m_redo;
    QVector<float> m_map;
    float m_ratio[4] = {0, 0, 1, 1};
    bool m_foreign = false;
    QByteArray m_foreignBlock;
    mutable QByteArray m_block;
};
