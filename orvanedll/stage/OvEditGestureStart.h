#pragma once
// Where the rectangles a pointer gesture moves stood before its first step.
// A placed file's record follows its rectangle at every step of a drag,
// resize or turn, so by the gesture's commit the record already holds the
// new placement; the commit's undo takes the old one from here. The canvas
// editor notes the rectangles before its first step and forgets them once
// the gesture ends. Main thread only.
#include "interfaces/PlayerTypes.h"

#include <QList>

class OvRenderRectBase;

class OvEditGestureStart
{
public:
    // Notes each rectangle's area and angle unless it is noted already.
    static void note(const QList<OvRenderRectBase *> &rects);
    // The noted placement of the rectangle; false when it was not noted.
    static bool placementOf(const OvRenderRectBase *rect, PointRect *area, float *angle);
    static void clear();
};
