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

void OvSwitchAnimation::animateFill(QImage &image, qint64 elapsed, bool leaving, const QRect &content)
{
    if (!inWindow(elapsed, leaving))
        return;
    const double value = side(leaving)->ease(progress(elapsed, leaving));
    if (content.isNull())
        side(leaving)->animateFill(image, value);
    else
        side(leaving)->animateFillWithin(image, value, content);
}

QRect OvSwitchAnimation::drawFrame(QPainter *painter, qint64 elapsed, const QImage &linePicture, bool leaving,
                                   const QRect &content)
{
    if (!inWindow(elapsed, leaving))
        return QRect();
    painter->save();
    const QRect viewport = painter->viewport();
    QRectF rect(viewport);
    if (side(leaving)->layers() & FrameLayer)
        side(leaving)->animateFrame(painter, side(leaving)->ease(progress(elapsed, leaving)), rect);
    QRect drawn;
    if (rect == QRectF(viewport) && linePicture.size() == viewport.size() && !content.isNull()) {
        // Unmoved and unscaled: the transparent rest would change nothing.
        drawn = content.intersected(linePicture.rect()).translated(viewport.topLeft());
        if (!drawn.isEmpty())
            painter->drawImage(drawn.topLeft(), linePicture, drawn.translated(-viewport.topLeft()));
    } else {
        painter->drawImage(rect, linePicture);
        drawn = rect.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(viewport);
    }
    painter->restore();
    return drawn;
}

} // namespace RovivizeRore
