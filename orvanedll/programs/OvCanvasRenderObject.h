#pragma once
// A program's canvas as the object the program's render rectangles draw
// into: its render target is the stage canvas's core target, which the stage
// keeps and releases.
#include "stage/OvAbstractRenderObject.h"

class OvCanvasItem;

class OvCanvasRenderObject : public OvAbstractRenderObject
{
public:
    explicit OvCanvasRenderObject(OvCanvasItem *canvas) : m_canvas(canvas) {}
    IOrvaneRenderObject *renderObject() override;
    // The stage releases its canvas's target.
    void releaseCore() override {}
    OvCanvasItem *canvas() const { return m_canvas; }

private:
    OvCanvasItem *m_canvas;
};
