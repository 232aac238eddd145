#include "features/wordart/OvWordAnimations.h"

#include <QPainter>

#include <cmath>

namespace RovivizeRore {

QPair<double, double> OvWordAnimation::window(int index, int count) const
{
    const double width = std::abs(m_span);
    const double step = (1.0 - width) / qMax(1, count);
    const double start = m_span >= 0 ? index * step : (count - index) * step;
    return {start, start + width};
}

void OvWordAnimation::animateWord(QPainter *painter, int index, int count, double progress, OvWordOption &word)
{
    const auto [start, end] = window(index, count);
    double local = 1.0;
    if (progress <= start)
        local = 0.0;
    else if (progress < end)
        local = (progress - start) / (end - start);
    transformWord(painter, m_easing.valueForProgress(local), word);
}

void OvFadeWordAnimation::transformWord(QPainter *painter, double value, OvWordOption &)
{
    painter->setOpacity(shown(value));
}

static double viewportExtent(QPainter *painter, int direction)
{
    const QRect viewport = painter->viewport();
    return direction == DirLeft || direction == DirRight ? viewport.width() : viewport.height();
}

void OvMoveWordAnimation::transformWord(QPainter *painter, double value, OvWordOption &word)
{
    const double distance = m_distance >= 0 ? m_distance : viewportExtent(painter, m_direction);
    const double shift = distance * away(value);
    switch (m_direction) {
    case DirLeft: word.rect.translate(-shift, 0); break;
    case DirRight: word.rect.translate(shift, 0); break;
    case DirUp: word.rect.translate(0, -shift); break;
    case DirDown: word.rect.translate(0, shift); break;
    default: break;
    }
}

void OvRotateWordAnimation::transformWord(QPainter *, double value, OvWordOption &word)
{
    word.rotation = shown(value) * m_angle;
}

void OvScaleWordAnimation::transformWord(QPainter *, double value, OvWordOption &word)
{
    word.scale = 1.0 - (1.0 - m_scale) * away(value);
}

} // namespace RovivizeRore
