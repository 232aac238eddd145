#pragma once
// A render rectangle that records what the output and screen items set on it,
// and hands it on to a render item when it has one. Made outside the
// rectangle manager and without an installed player, so the rectangle makes
// no render item of its own; a test hands it one of its canvas's.
#include "stage/OvRenderRectBase.h"

#include <QList>
#include <QRgb>

class DisplayTestRect : public OvRenderRectBase
{
public:
    explicit DisplayTestRect(int group = st_RenderRectInfo::GroupCanvasToWindow, IOrvaneRenderItem *item = nullptr)
        : OvRenderRectBase(recordOfGroup(group))
    {
        if (!renderItem())
            info().renderItem = item;
    }

    void setLocked(bool on, bool applyToEdit) override
    {
        lockCalls.append(on);
        OvRenderRectBase::setLocked(on, applyToEdit);
    }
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
    void setDarkCompensate(bool on, unsigned colour) override
    {
        darkOn.append(on);
        darkColours.append(colour);
        OvRenderRectBase::setDarkCompensate(on, colour);
    }
    void setDeforMapDstRect(PointRect rect) override
    {
        warpTargets.append(rect);
        OvRenderRectBase::setDeforMapDstRect(rect);
    }

    QList<bool> lockCalls;
    QList<bool> deforMerge;
    QList<bool> specialShaped;
    QList<bool> darkOn;
    QList<QRgb> darkColours;
    QList<PointRect> warpTargets;

private:
    static st_RenderRectInfo recordOfGroup(int group)
    {
        st_RenderRectInfo record;
        record.group = group;
        return record;
    }
};
