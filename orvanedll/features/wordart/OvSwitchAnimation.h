#pragma once
// One line switch: an animation for the entering line and one for the
// leaving line, each in its own time window of the switch. The leaving side
// runs over [0, duration x leaveEnd], the entering side over
// [duration x enterStart, duration]; outside its window a side is not drawn.
#include "features/wordart/OvAnimation.h"

namespace RovivizeRore {

class OvSwitchAnimation : public QObject
{
public:
    void setEnterAnimation(OvAnimationPtr animation, double start);
    void setLeaveAnimation(OvAnimationPtr animation, double end);
    void setDuration(int duration) { m_duration = duration; }
    int duration() const { return m_duration; }

    void prepare(const QImage &picture);
    int layers(bool leaving) const;
    // The side's progress at `elapsed` milliseconds; outside [0, 1] the side
    // is out of its window.
    double progress(int elapsed, bool leaving) const;
    bool inWindow(int elapsed, bool leaving) const;

    void animateWord(QPainter *painter, int index, int count, int elapsed, OvWordOption &word, bool leaving);
    void animateLine(QPainter *painter, int elapsed, QRectF &rect, bool leaving);
    void animateFill(QImage &image, int elapsed, bool leaving);
    // Draws the side's line picture into the painter's viewport, moved and
    // faded by the side's frame animation; nothing outside its window.
    void drawFrame(QPainter *painter, int elapsed, const QImage &linePicture, bool leaving);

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
