#pragma once
// Holds an ordered list of render rectangles (not owned).
#include <QList>

class OvRenderRectBase;

class OvRenderRectOwner
{
public:
    virtual ~OvRenderRectOwner();

    virtual void addRenderRect(OvRenderRectBase *rect);
    // The rectangle at the index, or null.
    OvRenderRectBase *getRenderRectAt(int index) const { return m_rects.value(index); }
    int renderRectCount() const { return m_rects.size(); }

private:
    QList<OvRenderRectBase *> m_rects;
};
