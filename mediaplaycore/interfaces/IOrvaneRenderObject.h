#pragma once
// Base of the scene interfaces that can be a source or destination of a render item.
#include "comlite/IUnknown.h"

struct IOrvaneRenderObject : IUnknown {
    virtual HRESULT SetName(const wchar_t* name) = 0;  // 3

protected:
    ~IOrvaneRenderObject() = default;
};
