#pragma once
// A debug overlay showing the play statistics of one media as text.
#include "interfaces/IOrvaneRenderObject.h"

struct IOrvaneRenderDebug : IOrvaneRenderObject {
    virtual HRESULT SetObject(IOrvaneRenderObject* object) = 0;  // 4

protected:
    ~IOrvaneRenderDebug() = default;
};
