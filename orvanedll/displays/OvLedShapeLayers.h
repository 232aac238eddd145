#pragma once
// The LED row layers of a special-shape screen: one layer of rows each
// (SpecialLayerData), and the shape kind that says how they are laid out.
#include <QVector>

#include <cstdint>

struct SpecialLayerData
{
    int32_t startRow = 0;       // output row of the layer's first row
    int32_t segmentCount = -1;  // segments side by side; -1 unset
    int32_t rowCount = -1;      // rows in each segment; -1 unset
    int32_t segmentGap = 0;     // pixels free between two segments
    int32_t insetFrom = 0;      // first inset width (type not 0)
    int32_t insetTo = 0;        // second inset width (type not 0)
    int32_t rightAlign = 0;     // 1: rows end at the segment's right edge
    QVector<int32_t> rowLengths;   // pixels of each row

    bool operator==(const SpecialLayerData &o) const
    {
        return startRow == o.startRow && segmentCount == o.segmentCount && rowCount == o.rowCount
               && segmentGap == o.segmentGap && insetFrom == o.insetFrom && insetTo == o.insetTo
               && rightAlign == o.rightAlign && rowLengths == o.rowLengths;
    }
};

using SpecialShapedType = int;
