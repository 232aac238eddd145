#pragma once
// A surface the engine composes onto: an output window, a canvas or a texture
// standing for a real output.
#include "interfaces/IOrvaneRenderObject.h"

struct IOrvaneRenderTarget : IOrvaneRenderObject {
    virtual HRESULT BindCanvas() = 0;                                   // 4
    virtual HRESULT BindRealTexture() = 0;                              // 5
    virtual HRESULT BindWindow(HWND window) = 0;                        // 6
    virtual HRESULT SetSize(int32_t width, int32_t height) = 0;         // 7
    virtual HRESULT GetSize(int32_t* width, int32_t* height) = 0;       // 8
    virtual HRESULT SetBackColor(int32_t color) = 0;                    // 9
    virtual HRESULT SetPreventCrash(int32_t enable) = 0;                // 10
    virtual HRESULT SetCaptureToMobile(int32_t enable) = 0;             // 11
    virtual HRESULT SetWaterMark(int32_t enable) = 0;                   // 12
    virtual HRESULT SetTestOutput(int32_t enable) = 0;                  // 13
    virtual HRESULT SetSyncTimestamp(int32_t enable) = 0;               // 14
    virtual HRESULT SetFPS(int32_t enable) = 0;                         // 15
    virtual HRESULT SetOutputDisplayNo(int32_t number) = 0;             // 16
    virtual HRESULT PrintOutputDisplayNo(int32_t enable) = 0;           // 17
    virtual HRESULT SetVisible(int32_t visible) = 0;                    // 18
    virtual HRESULT SetSpliceMode(int32_t rows, int32_t columns) = 0;   // 19
    virtual HRESULT SetTestLineDirect(int32_t direction) = 0;           // 20
    virtual HRESULT SetTestInfoLoc(int32_t x, int32_t y) = 0;           // 21

protected:
    ~IOrvaneRenderTarget() = default;
};

// Bind kinds of a render target.
enum RenderTargetBind : int32_t {
    TARGET_UNBOUND = 0,
    TARGET_CANVAS = 2,
    TARGET_REAL_TEXTURE = 3,
    TARGET_WINDOW = 4,
    TARGET_KIND5 = 5,
};
