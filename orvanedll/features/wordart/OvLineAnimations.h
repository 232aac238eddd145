#pragma once
// Line-layer animations: they act on the painter and the underline bar
// before the bar is drawn.
#include "features/wordart/OvAnimation.h"

namespace RovivizeRore {

class OvLineAnimation : public OvBasicAnimation
{
public:
    using OvBasicAnimation::OvBasicAnimation;
    int layers() const override { return LineLayer; }
};

class OvFadeLineAnimation : public OvLineAnimation
{
public:
    using OvLineAnimation::OvLineAnimation;
    void animateLine(QPainter *painter, double value, QRectF &rect) override;
};

class OvMoveLineAnimation : public OvLineAnimation
{
public:
    using OvLineAnimation::OvLineAnimation;
    void setDirection(int direction) { m_direction = direction; }
    void setDistance(int distance) { m_distance = distance; }
    int direction() const { return m_direction; }
    int distance() const { return m_distance; }
    void animateLine(QPainter *painter, double value, QRectF &rect) override;

private:
    int m_direction = DirLeft;
    int m_distance = -1;
};

class OvScaleLineAnimation : public OvLineAnimation
{
public:
    using OvLineAnimation::OvLineAnimation;
    void animateLine(QPainter *painter, double value, QRectF &rect) override;
};

} // namespace RovivizeRore
