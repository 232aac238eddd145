#pragma once
// Frame-layer animations: they act on the painter and on the rectangle the
// finished line picture is drawn into.
#include "features/wordart/OvAnimation.h"

namespace RovivizeRore {

class OvComposeAnimation : public OvBasicAnimation
{
public:
    using OvBasicAnimation::OvBasicAnimation;
    int layers() const override { return FrameLayer; }
};

class OvFadeAnimation : public OvComposeAnimation
{
public:
    using OvComposeAnimation::OvComposeAnimation;
    void animateFrame(QPainter *painter, double value, QRectF &rect) override;
};

// Slides the frame: the leaving line out towards the direction, the entering
// one in from the opposite side.
class OvScrollAnimation : public OvComposeAnimation
{
public:
    using OvComposeAnimation::OvComposeAnimation;
    void setDirection(int direction) { m_direction = direction; }
    void setDistance(int distance) { m_distance = distance; }
    int direction() const { return m_direction; }
    int distance() const { return m_distance; }
    void animateFrame(QPainter *painter, double value, QRectF &rect) override;

private:
    int m_direction = DirUp;
    int m_distance = -1;
};

// Squeezes the frame towards its centre line, like a flip.
class OvZoomAnimation : public OvComposeAnimation
{
public:
    OvZoomAnimation(bool entering, bool horizontal) : OvComposeAnimation(entering), m_horizontal(horizontal) {}
    bool horizontal() const { return m_horizontal; }
    void animateFrame(QPainter *painter, double value, QRectF &rect) override;

private:
    bool m_horizontal;
};

} // namespace RovivizeRore
