#pragma once
// The fill-layer animation: masks the finished line picture with a shape
// that grows (or shrinks) over the switch. The entering line shows inside
// the shape and the leaving one outside it, so both sides form one wipe.
#include "features/wordart/OvAnimation.h"

#include <optional>

namespace RovivizeRore {

class OvFillAnimation : public OvBasicAnimation
{
public:
    using OvBasicAnimation::OvBasicAnimation;
    int layers() const override { return FillLayer; }
};

class OvShapeFillAnimation : public OvFillAnimation
{
public:
    enum Shape {
        Circle = 0,
        Rectangle,
        HorizontalBand,
        VerticalBand,
        Cross,
        WipeFromTop,
        WipeFromLeft,
        HorizontalBlinds,
        VerticalBlinds,
        RandomSquares,
        WheelOne,
        WheelTwo,
        WheelFour
    };
    static constexpr int squareSide = 20;
    static constexpr int blindSlats = 6;

    using OvFillAnimation::OvFillAnimation;
    void setShape(int shape) { m_shape = shape; }
    void setExpanding(bool expanding) { m_expanding = expanding; }
    int shape() const { return m_shape; }
    bool expanding() const { return m_expanding; }
    int feather() const { return m_feather; }
    // The random squares are shuffled from this seed instead of the tick
    // count at every later prepare, so that a switch can be drawn again
    // exactly (reference pictures).
    void setSeed(quint32 seed) { m_seed = seed; }
    void prepare(const QImage &picture) override;
    void animateFill(QImage &image, double value) override;
    void animateFillWithin(QImage &image, double value, const QRect &content) override;

    const QImage &mask() const { return m_mask; }
    const QVector<int> &cellOrder() const { return m_cellOrder; }

private:
    void makeMask(const QSize &size);
    void dealCells();
    void animateWholeFill(QImage &image, double value);
    void clearMaskRows(const QRect &rows);
    void paintShape(QPainter &painter, const QImage &image, double p);
    // Whether the rectangles run past the picture across one direction.
    enum Uniform { Varied, SameRows, SameColumns };
    void paintBlurredRects(QPainter &maskPainter, const QVector<QRect> &rects, Uniform uniform, int edge);
    void spreadRow(int row, int from, int to, int blurredFrom, int blurredTo);
    void spreadColumn(int column, int from, int to, int blurredFrom, int blurredTo);
    void paintBlinds(QPainter &painter, int extent, bool horizontal, double p);
    void paintSquares(QPainter &painter, double p);
    void paintWheel(QPainter &painter, int sectors, double p);

    int m_shape = Circle;
    QImage m_mask;
    // The rows of the line picture with content: the mask is made for them
    // only (elsewhere the picture is transparent whatever the mask says).
    QRect m_band;
    QRect m_lastBand;
    QImage m_sharp;  // the rectangles before their blur
    bool m_expanding = true;
    int m_feather = 16;
    QVector<int> m_cellOrder;
    std::optional<quint32> m_seed;
};

} // namespace RovivizeRore
