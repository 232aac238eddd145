#pragma once
// A render rectangle as the media items touch it: its render item, the size
// of its source, the item's placement record, a refit to a new source size
// and the HDR-to-SDR switch. The stage's render rectangle implements it and
// hands the placement record on to its render item.
#include "interfaces/PlayerTypes.h"

#include <QRgb>
#include <QSize>

struct OvScrollTextParams;

struct IOrvaneRenderItem;

class OvRenderRectBase
{
public:
    virtual ~OvRenderRectBase() = default;

    virtual IOrvaneRenderItem *renderItem() const = 0;
    virtual void setSourceSize(int width, int height) = 0;
    // The placement record of the item shown, for the render item.
    virtual void setPlacement(const PointRect &placement) = 0;
    // Refits the rectangle to a new source size, keeping its origin and angle.
    virtual void refitToSize(int width, int height) = 0;
    virtual void setHdrToSdr(bool on) = 0;
    // The rectangle's size on its canvas; empty when it does not say.
    virtual QSize size() const { return QSize(); }
    // Gives a scrolling-text effect of the rectangle new parameters; a
    // rectangle without one ignores them.
    virtual void applyScrollText(const OvScrollTextParams &) {}

    // What the output and screen items change on the rectangles that show
    // them. The kind of a rectangle that shows an output's or screen's
    // region of a canvas in an output window.
    static constexpr int kCanvasToWindow = 4;
    virtual int rectKind() const { return 0; }
    // The destination on its canvas; all zero when it does not say.
    virtual PointRect dstRect() const { return PointRect{}; }
    virtual void setLocked(bool, bool) {}
    // The setters below pass the value on to the render item, when there is one.
    virtual void setDeforMergeEnable(bool on);
    virtual void setSpecialShapedEnable(bool on);
    virtual void setDarkCompensate(bool on, QRgb colour);
    virtual void setDeforMapDstRect(const PointRect &rect);
};
