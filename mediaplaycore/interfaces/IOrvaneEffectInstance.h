#pragma once
// One named render effect with typed parameters, attached to render items.
#include "comlite/IUnknown.h"
#include "interfaces/PlayerTypes.h"

// Parameter type codes of SetParam.
enum EffectParamType : int32_t {
    EFFECT_PARAM_FLOAT = 0,
    EFFECT_PARAM_BOOL = 1,
    EFFECT_PARAM_INT = 2,
    EFFECT_PARAM_TEXTURE = 3,
    EFFECT_PARAM_FLOAT4 = 5,
};

struct IOrvaneEffectInstance : IUnknown {
    virtual HRESULT SetParam(const wchar_t* name, int32_t type, const wchar_t* value) = 0;  // 3
    virtual HRESULT SetOutputSize(int32_t width, int32_t height) = 0;                       // 4
    virtual HRESULT SetClearColor(uint32_t color) = 0;                                      // 5
    virtual HRESULT CopyFrom(IOrvaneEffectInstance* other) = 0;                             // 6
    // The cover picture (BGRA), copied during the call; a null pixel pointer
    // leaves the cover unchanged.
    virtual HRESULT SetCoverImage(const MEMORY_IMAGE_INFO* info) = 0;                       // 7

protected:
    ~IOrvaneEffectInstance() = default;
};
