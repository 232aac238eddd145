#pragma once
// The root of every COM-style interface: slots 0 to 2. No virtual destructor,
// so the slot order of a derived interface is exactly its declaration order.
#include "comlite/OvComTypes.h"

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
