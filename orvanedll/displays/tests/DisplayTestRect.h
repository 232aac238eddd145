#pragma once
// A render rectangle that records what the output and screen items set on it,
// and hands it on to a render item when it has one.
#include "media/OvRenderRectBase.h"

#include <QList>
#include <QRgb>

class DisplayTestRect : public OvRenderRectBase
{
public:
    explicit DisplayTestRect(int kind = kCanvasToWindow, IOrvaneRenderItem *item = nullptr) : kind(kind), item(item) {}

    IOrvaneRenderItem *renderItem() const override { return item; }
    void setSourceSize(int, int) override {}
    void setPlacement(const PointRect &) override {}
    void refitToSize(int, int) override {}
    void setHdrToSdr(bool) override {}
    int rectKind() const override { return kind; }
    PointRect dstRect() const override { return destination; }
    void setLocked(bool on, bool) override { lockCalls.append(on); }
    void setDeforMergeEnable(bool on) override
    {
        deforMerge.append(on);
        OvRenderRectBase::setDeforMergeEnable(on);
    }
    void setSpecialShapedEnable(bool on) override
    {
        specialShaped.append(on);
        OvRenderRectBase::setSpecialShapedEnable(on);
    }
    void setDarkCompensate(bool on, QRgb colour) override
    {
        darkOn.append(on);
        darkColours.append(colour);
        OvRenderRectBase::setDarkCompensate(on, colour);
    }
    void setDeforMapDstRect(const PointRect &rect) override
    {
        warpTargets.append(rect);
        OvRenderRectBase::setDeforMapDstRect(rect);
    }

    int kind;
    IOrvaneRenderItem *item;
    PointRect destination{};
    QList<bool> lockCalls;
    QList<bool> deforMerge;
    QList<bool> specialShaped;
    QList<bool> darkOn;
    QList<QRgb> darkColours;
    QList<PointRect> warpTargets;
};
