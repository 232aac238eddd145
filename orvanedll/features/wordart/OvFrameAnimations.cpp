#include "features/wordart/OvFrameAnimations.h"

#include <QPainter>

namespace RovivizeRore {

void OvFadeAnimation::animateFrame(QPainter *painter, double value, QRectF &)
{
    painter->setOpacity(shown(value));
}

void OvScrollAnimation::animateFrame(QPainter *, double value, QRectF &rect)
{
    const bool across = m_direction == DirLeft || m_direction == DirRight;
    const int extent = int(m_distance >= 0 ? m_distance : (across ? rect.width() : rect.height()));
    const int moved = int(extent * value);
    const int behind = m_entering ? extent : 0;
    switch (m_direction) {
    case DirLeft: rect.moveLeft(-moved + behind); break;
    case DirRight: rect.moveLeft(moved - behind); break;
    case DirUp: rect.moveTop(-moved + behind); break;
    case DirDown: rect.moveTop(moved - behind); break;
    default: break;
    }
}

void OvZoomAnimation::animateFrame(QPainter *, double value, QRectF &rect)
{
    if (m_horizontal) {
        const double inset = rect.width() * 0.5 * away(value);
        rect.adjust(inset, 0, -inset, 0);
    } else {
        const double inset = rect.height() * 0.5 * away(value);
        rect.adjust(0, inset, 0, -inset);
    }
}

} // namespace RovivizeRore
