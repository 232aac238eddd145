#pragma once
// Word-layer animations: each character runs through its own window of the
// progress (staggered by `span`), eased per character, and is then faded,
// moved, rotated or scaled.
#include "features/wordart/OvAnimation.h"

namespace RovivizeRore {

class OvWordAnimation : public OvBasicAnimation
{
public:
    using OvBasicAnimation::OvBasicAnimation;
    void setSpan(double span) { m_span = span; }
    double span() const { return m_span; }
    int layers() const override { return WordLayer; }
    // Word animations ease per character, never twice.
    double ease(double progress) const override { return progress; }
    void animateWord(QPainter *painter, int index, int count, double progress, OvWordOption &word) override;
    // The character's window within the progress, [start, end].
    QPair<double, double> window(int index, int count) const;

protected:
    virtual void transformWord(QPainter *painter, double value, OvWordOption &word) = 0;

private:
    double m_span = 0.8;
};

class OvFadeWordAnimation : public OvWordAnimation
{
public:
    using OvWordAnimation::OvWordAnimation;

protected:
    void transformWord(QPainter *painter, double value, OvWordOption &word) override;
};

class OvMoveWordAnimation : public OvWordAnimation
{
public:
    using OvWordAnimation::OvWordAnimation;
    void setDirection(int direction) { m_direction = direction; }
    void setDistance(int distance) { m_distance = distance; }
    int direction() const { return m_direction; }
    int distance() const { return m_distance; }

protected:
    void transformWord(QPainter *painter, double value, OvWordOption &word) override;

private:
    int m_direction = DirUp;
    int m_distance = -1;
};

class OvRotateWordAnimation : public OvWordAnimation
{
public:
    using OvWordAnimation::OvWordAnimation;
    void setAngle(double angle) { m_angle = angle; }
    double angle() const { return m_angle; }

protected:
    void transformWord(QPainter *painter, double value, OvWordOption &word) override;

private:
    double m_angle = 720.0;
};

class OvScaleWordAnimation : public OvWordAnimation
{
public:
    using OvWordAnimation::OvWordAnimation;
    void setScale(double scale) { m_scale = scale; }
    double scale() const { return m_scale; }

protected:
    void transformWord(QPainter *painter, double value, OvWordOption &word) override;

private:
    double m_scale = 2.0;
};

} // namespace RovivizeRore
