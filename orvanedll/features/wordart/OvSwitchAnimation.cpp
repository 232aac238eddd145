#include "features/wordart/OvSwitchAnimation.h"

#include <QPainter>

namespace RovivizeRore {

void OvSwitchAnimation::setEnterAnimation(OvAnimationPtr animation, double start)
{
    m_enter = std::move(animation);
    m_enterStart = start;
}

void OvSwitchAnimation::setLeaveAnimation(OvAnimationPtr animation, double end)
{
    m_leave = std::move(animation);
    m_leaveEnd = end;
}

void OvSwitchAnimation::prepare(const QImage &picture)
{
    if (m_leave)
        m_leave->prepare(picture);
    if (m_enter)
        m_enter->prepare(picture);
}

int OvSwitchAnimation::layers(bool leaving) const
{
    return side(leaving) ? side(leaving)->layers() : 0;
}

double OvSwitchAnimation::progress(qint64 elapsed, bool leaving) const
{
    const double start = leaving ? 0.0 : m_duration * m_enterStart;
    const double end = leaving ? m_duration * m_leaveEnd : double(m_duration);
    if (end <= start)
        return elapsed >= start ? 1.0 : -1.0;
    return (double(elapsed) - start) / (end - start);
}

bool OvSwitchAnimation::inWindow(qint64 elapsed, bool leaving) const
{
    const double p = progress(elapsed, leaving);
    return side(leaving) && p >= 0.0 && p <= 1.0;
}

void OvSwitchAnimation::animateWord(QPainter *painter, int index, int count, qint64 elapsed, OvWordOption &word,
                                    bool leaving)
{
    if (inWindow(elapsed, leaving))
        side(leaving)->animateWord(painter, index, count, side(leaving)->ease(progress(elapsed, leaving)), word);
}

void OvSwitchAnimation::animateLine(QPainter *painter, qint64 elapsed, QRectF &rect, bool leaving)
{
    if (inWindow(elapsed, leaving))
        side(leaving)->animateLine(painter, side(leaving)->ease(progress(elapsed, leaving)), rect);
}

void OvSwitchAnimation::animateFill(QImage &image, qint64 elapsed, bool leaving)
{
    if (inWindow(elapsed, leaving))
        side(leaving)->animateFill(image, side(leaving)->ease(progress(elapsed, leaving)));
}

void OvSwitchAnimation::drawFrame(QPainter *painter, qint64 elapsed, const QImage &linePicture, bool leaving)
{
    if (!inWindow(elapsed, leaving))
        return;
    painter->save();
    QRectF rect(painter->viewport());
    if (side(leaving)->layers() & FrameLayer)
        side(leaving)->animateFrame(painter, side(leaving)->ease(progress(elapsed, leaving)), rect);
    painter->drawImage(rect, linePicture);
    painter->restore();
}

} // namespace RovivizeRore
