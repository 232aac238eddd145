#pragma once
// The editor frame drawn around a render rectangle, with named text elements.
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/PlayerTypes.h"

struct IOrvaneFrame : IOrvaneRenderObject {
    virtual HRESULT SetFrameInfo(const FRAME_PROPERTY* property) = 0;                         // 4
    virtual HRESULT AddElement(const wchar_t* text, int32_t fontSize, uint32_t textColor,
                               uint32_t backColor, int32_t boxWidth, int32_t boxHeight,
                               int32_t visible, int32_t hAlign, int32_t vAlign) = 0;          // 5
    virtual HRESULT SetElementFontSize(const wchar_t* text, int32_t fontSize) = 0;            // 6
    virtual HRESULT SetElementVisible(const wchar_t* text, int32_t visible) = 0;              // 7
    virtual HRESULT SetElementColors(const wchar_t* text, uint32_t textColor,
                                     uint32_t backColor) = 0;                                 // 8
    virtual HRESULT SetElementSize(const wchar_t* text, int32_t boxWidth, int32_t boxHeight) = 0; // 9
    virtual HRESULT SetElementAlignment(const wchar_t* text, int32_t hAlign, int32_t vAlign) = 0; // 10
    virtual HRESULT RemoveElement(const wchar_t* text) = 0;                                   // 11
    virtual HRESULT SetElementText(const wchar_t* text, const wchar_t* newText) = 0;          // 12
    virtual HRESULT SetOrder(int32_t order) = 0;                                              // 13
    virtual HRESULT SetBorderWidth(int32_t width) = 0;                                        // 14
    virtual HRESULT SetBorderColor(uint32_t color) = 0;                                       // 15
    virtual HRESULT SetFPSVisible(int32_t visible) = 0;                                       // 16
    virtual HRESULT SetFPSSource(IOrvaneRenderObject* source) = 0;                            // 17
    virtual HRESULT SetShowPosition(int32_t show) = 0;                                        // 18
    virtual HRESULT SetRect(const PointRect* rect) = 0;                                       // 19
    virtual HRESULT SetPositionColor(uint32_t color) = 0;                                     // 20

protected:
    ~IOrvaneFrame() = default;
};
