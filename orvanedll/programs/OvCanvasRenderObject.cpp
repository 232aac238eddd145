#include "programs/OvCanvasRenderObject.h"

#include "programs/OvStageItem.h"

#include "interfaces/IOrvaneRenderTarget.h"

IOrvaneRenderObject *OvCanvasRenderObject::renderObject()
{
    return m_canvas ? m_canvas->coreTarget() : nullptr;
}
