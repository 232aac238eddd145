#pragma once
// One line switch: an animation for the entering line and one for the
// leaving line, each in its own time window of the switch. The leaving side
// runs over [0, duration x leaveEnd], the entering side over
// [duration x enterStart, duration]; outside its window a side is not drawn.
// Elapsed times are 64-bit milliseconds, as the engine's clock gives them.
#include "features/wordart/OvAnimation.h"

namespace RovivizeRore {

class OvSwitchAnimation : public QObject
{
public:
    void setEnterAnimation(OvAnimationPtr animation, double start);
    void setLeaveAnimation(OvAnimationPtr animation, double end);
    void setDuration(int duration) { m_duration = duration; }
    int duration() const { return m_duration; }
    const OvAnimationPtr &enterAnimation() const { return m_enter; }
    double enterStart() const { return m_enterStart; }
    const OvAnimationPtr &leaveAnimation() const { return m_leave; }
    double leaveEnd() const { return m_leaveEnd; }

    void prepare(const QImage &picture);
    int layers(bool leaving) const;
    // The side's progress at `elapsed` milliseconds; outside [0, 1] the side
    // is out of its window.
    double progress(qint64 elapsed, bool leaving) const;
    bool inWindow(qint64 elapsed, bool leaving) const;

    void animateWord(QPainter *painter, int index, int count, qint64 elapsed, OvWordOption &word, bool leaving);
    void animateLine(QPainter *painter, qint64 elapsed, QRectF &rect, bool leaving);
    // `content`, when given, bounds the picture's pixels that are not
    // transparent.
    void animateFill(QImage &image, qint64 elapsed, bool leaving, const QRect &content = QRect());
    // Draws the side's line picture into the painter's viewport, moved and
    // faded by the side's frame animation; nothing outside its window.
    // Returns the part of the viewport drawn on (null when nothing was);
    // `content`, when given, bounds the picture's pixels that are not
    // transparent, and only they are drawn where the picture is not moved.
    QRect drawFrame(QPainter *painter, qint64 elapsed, const QImage &linePicture, bool leaving,
                    const QRect &content = QRect());

private:
    const OvAnimationPtr &side(bool leaving) const { return leaving ? m_leave : m_enter; }

    OvAnimationPtr m_enter;
    double m_enterStart = 0.0;
    OvAnimationPtr m_leave;
    double m_leaveEnd = 1.0;
    int m_duration = 2000;
};

using OvSwitchAnimationPtr = QSharedPointer<OvSwitchAnimation>;

} // namespace RovivizeRore
