#pragma once
// Connection-point container slots; the player object offers no connection points.
#include "comlite/IUnknown.h"

struct IEnumConnectionPoints;
struct IConnectionPoint;

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

protected:
    ~IConnectionPointContainer() = default;
};
