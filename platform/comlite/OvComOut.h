#pragma once
// Writes a COM-style out parameter: E_POINTER when the caller passed none.
#include "comlite/OvComTypes.h"

template <class T, class V>
HRESULT ovPutOut(T* out, V value)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}
