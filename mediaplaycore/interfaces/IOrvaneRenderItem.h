#pragma once
// A render item: one source object placed onto one destination with its draw
// settings. The main library calls these slots by position.
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/PlayerTypes.h"

#include <string>

struct IOrvaneEffectInstance;
struct IOrvaneRenderItem;

// The property record of a render item: the pending copy written by the
// setters and the committed copy the render thread and the media renders read.
struct RENDER_ITEM_PROPERTY {
    std::wstring name;
    int32_t visible = 1;
    int32_t watermark = 0;
    int32_t alphaChannel = 1;
    int32_t ycStretch = 1;
    int32_t ratioEnabled = 0;
    int32_t noBars = 0;
    float ratio = 0.0f;
    uint32_t barColor = 0xFF000000u;
    int32_t matteEnabled = 0;
    uint32_t matteColor = 0xFF000000u;
    float matteRange = 0.0f;
    VIDEO_PROPERTY videoProperty{1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int32_t volume = -1;
    PLAY_PROPERTY playProperty{};
    IOrvaneRenderObject* source = nullptr;  // referenced by the record
    PointRect sourceRect{};
    IOrvaneRenderObject* destination = nullptr;  // referenced by the record
    PointRect destRect{};
    IOrvaneRenderItem* owner = nullptr;
    int32_t maskEnabled = 0;
    int32_t maskReversed = 0;
    int32_t specialShapeEnabled = 0;
    int32_t deforMergeEnabled = 0;
    PointRect deforMapDstRect{};
    int32_t frameOverlays = 1;
    int32_t hdrToSdr = 0;
    int32_t mirrorHorizontal = 0;
    int32_t mirrorVertical = 0;
    int32_t clipStretch = 0;
    int32_t aspectMode = 0;
    int32_t foreColorEnabled = 0;
    uint32_t foreColor = 0xFFFF0000u;
    int32_t darkCompensate = 0;
    uint32_t darkCompensateColor = 0xFF000000u;
    int32_t scalableEnabled = 0;
};

// Field-by-field comparison (the record holds a string and padding).
bool SameRenderItemProperty(const RENDER_ITEM_PROPERTY& a, const RENDER_ITEM_PROPERTY& b);
// Field by field (the record's padding is not compared); the speed by its bits.
bool SamePlayProperty(const PLAY_PROPERTY& a, const PLAY_PROPERTY& b);

struct IOrvaneRenderItem : IUnknown {
    virtual HRESULT SetSource(IOrvaneRenderObject* source, const PointRect* sourceRect,
                              IOrvaneRenderObject* destination, const PointRect* destRect) = 0;  // 3
    virtual HRESULT GetRect(IOrvaneRenderObject** source, PointRect* sourceRect,
                            IOrvaneRenderObject** destination, PointRect* destRect) = 0;        // 4
    virtual HRESULT SetName(const wchar_t* name) = 0;                                          // 5
    virtual HRESULT SetWatermark(int32_t enable) = 0;                                           // 6
    virtual HRESULT SetAlphaChannelEnabled(int32_t enable) = 0;                                 // 7
    virtual HRESULT SetVisible(int32_t visible) = 0;                                            // 8
    virtual HRESULT SetVideoProperty(const VIDEO_PROPERTY* property) = 0;                       // 9
    virtual HRESULT GetVideoProperty(VIDEO_PROPERTY* property) = 0;                             // 10
    virtual HRESULT SetPlayProperty(const PLAY_PROPERTY* property) = 0;                         // 11
    virtual HRESULT GetPlayProperty(PLAY_PROPERTY* property) = 0;                               // 12
    virtual HRESULT SetRatioEnabled(int32_t enabled, int32_t noBars) = 0;                      // 13
    virtual HRESULT SetRatioInfo(float ratio, uint32_t barColor) = 0;                          // 14
    virtual HRESULT SetYCStretch(int32_t enable) = 0;                                           // 15
    virtual HRESULT SetMaskEnabled(int32_t enable) = 0;                                         // 16
    virtual HRESULT SetMaskImageData(const MEMORY_IMAGE_INFO* info) = 0;                        // 17
    virtual HRESULT SetMaskReversed(int32_t reversed) = 0;                                      // 18
    virtual HRESULT SetMatteEnabled(int32_t enable) = 0;                                        // 19
    virtual HRESULT SetMatteColor(uint32_t color) = 0;                                          // 20
    virtual HRESULT SetMatteRange(float range) = 0;                                             // 21
    virtual HRESULT SetFrameOverlays(int32_t enable) = 0;                                       // 22
    virtual HRESULT AddEffect(IOrvaneEffectInstance* effect) = 0;                               // 23
    virtual HRESULT RemoveEffect(IOrvaneEffectInstance* effect) = 0;                            // 24
    virtual HRESULT SetEffectIndex(IOrvaneEffectInstance* effect, int32_t index) = 0;           // 25
    virtual HRESULT SetEffectEnabled(IOrvaneEffectInstance* effect, int32_t enabled) = 0;       // 26
    virtual HRESULT SetHdrToSdr(int32_t enable) = 0;                                            // 27
    virtual HRESULT SetSpecialShapedEnable(int32_t enable) = 0;                                 // 28
    virtual HRESULT SetSpecialShapedMapImage(const MEMORY_IMAGE_INFO* info) = 0;                // 29
    virtual HRESULT SetDeforMergeEnable(int32_t enable) = 0;                                    // 30
    virtual HRESULT SetDeforMapImage(const MEMORY_IMAGE_INFO* info) = 0;                        // 31
    virtual HRESULT SetDeforMapDstRect(const PointRect* rect) = 0;                              // 32
    virtual HRESULT SetMirrorHorizontal(int32_t enable) = 0;                                    // 33
    virtual HRESULT SetMirrorVertical(int32_t enable) = 0;                                      // 34
    virtual HRESULT SetClipStretch(int32_t enable) = 0;                                         // 35
    virtual HRESULT SetAspectMode(int32_t mode) = 0;                                            // 36
    virtual HRESULT SetRatioInfoEx(int32_t noBars, float ratio, uint32_t barColor) = 0;        // 37
    virtual HRESULT SetForeColor(int32_t enabled, uint32_t color) = 0;                         // 38
    virtual HRESULT SetDarkCompensate(int32_t enabled, uint32_t color) = 0;                    // 39
    virtual HRESULT SetScalableEnable(int32_t enable) = 0;                                      // 40
    virtual HRESULT SetScalablePath(const wchar_t* path) = 0;                                   // 41
    // Whether the host is asked about this item on every frame (1) or only in
    // frames its settings changed (0), when the player runs in the host's
    // notices-on-request mode (IVideoPlayerEx::SetHostNoticeMode).
    virtual HRESULT SetHostNotices(int32_t everyFrame) = 0;                                    // 42

protected:
    ~IOrvaneRenderItem() = default;
};
