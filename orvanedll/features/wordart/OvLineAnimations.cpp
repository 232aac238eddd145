#include "features/wordart/OvLineAnimations.h"

#include <QPainter>

namespace RovivizeRore {

void OvFadeLineAnimation::animateLine(QPainter *painter, double value, QRectF &)
{
    painter->setOpacity(shown(value));
}

void OvMoveLineAnimation::animateLine(QPainter *painter, double value, QRectF &rect)
{
    const QRect viewport = painter->viewport();
    const bool across = m_direction == DirLeft || m_direction == DirRight;
    const double distance = m_distance >= 0 ? m_distance : (across ? viewport.width() : viewport.height());
    const int shift = int(distance * away(value));
    switch (m_direction) {
    case DirLeft: rect.translate(-shift, 0); break;
    case DirRight: rect.translate(shift, 0); break;
    case DirUp: rect.translate(0, -shift); break;
    case DirDown: rect.translate(0, shift); break;
    default: break;
    }
}

void OvScaleLineAnimation::animateLine(QPainter *, double value, QRectF &rect)
{
    const double inset = rect.width() * 0.5 * away(value);
    rect.adjust(inset, 0, -inset, 0);
}

} // namespace RovivizeRore
