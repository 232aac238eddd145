#pragma once
// A render item that keeps the shaping it was given (LED shape, warp and
// blend, scaling, dark compensation), and a player that hands one out for
// every rectangle made while it is installed, and a stand-in render target
// for every canvas, window and real texture: what a screen passes to a
// rectangle can then be read back without a player core.
#include "support/OvStubPlayerSlots.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"

#include <memory>
#include <vector>

// Parameter names are kept from the interface; most are unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace MonitorTest {

class RecordingRenderItem : public IOrvaneRenderItem
{
public:
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetSource(IOrvaneRenderObject *, const PointRect *, IOrvaneRenderObject *, const PointRect *) override { return S_OK; }
    HRESULT GetRect(IOrvaneRenderObject **, PointRect *, IOrvaneRenderObject **, PointRect *) override { return E_NOTIMPL; }
    HRESULT SetName(const wchar_t *) override { return S_OK; }
    HRESULT SetWatermark(int32_t) override { return S_OK; }
    HRESULT SetAlphaChannelEnabled(int32_t) override { return S_OK; }
    HRESULT SetVisible(int32_t) override { return S_OK; }
    HRESULT SetVideoProperty(const VIDEO_PROPERTY *) override { return S_OK; }
    HRESULT GetVideoProperty(VIDEO_PROPERTY *) override { return E_NOTIMPL; }
    HRESULT SetPlayProperty(const PLAY_PROPERTY *) override { return S_OK; }
    HRESULT GetPlayProperty(PLAY_PROPERTY *) override { return E_NOTIMPL; }
    HRESULT SetRatioEnabled(int32_t, int32_t) override { return S_OK; }
    HRESULT SetRatioInfo(float, uint32_t) override { return S_OK; }
    HRESULT SetYCStretch(int32_t) override { return S_OK; }
    HRESULT SetMaskEnabled(int32_t on) override { maskEnabled = on; return S_OK; }
    HRESULT SetMaskImageData(const MEMORY_IMAGE_INFO *) override { return S_OK; }
    HRESULT SetMaskReversed(int32_t) override { return S_OK; }
    HRESULT SetMatteEnabled(int32_t) override { return S_OK; }
    HRESULT SetMatteColor(uint32_t) override { return S_OK; }
    HRESULT SetMatteRange(float) override { return S_OK; }
    HRESULT SetFrameOverlays(int32_t) override { return S_OK; }
    HRESULT AddEffect(IOrvaneEffectInstance *) override { return E_NOTIMPL; }
    HRESULT RemoveEffect(IOrvaneEffectInstance *) override { return E_NOTIMPL; }
    HRESULT SetEffectIndex(IOrvaneEffectInstance *, int32_t) override { return E_NOTIMPL; }
    HRESULT SetEffectEnabled(IOrvaneEffectInstance *, int32_t) override { return E_NOTIMPL; }
    HRESULT SetHdrToSdr(int32_t) override { return S_OK; }
    HRESULT SetSpecialShapedEnable(int32_t on) override { specialShaped = on; return S_OK; }
    HRESULT SetSpecialShapedMapImage(const MEMORY_IMAGE_INFO *) override { return S_OK; }
    HRESULT SetDeforMergeEnable(int32_t on) override { deforMerge = on; return S_OK; }
    HRESULT SetDeforMapImage(const MEMORY_IMAGE_INFO *) override { return S_OK; }
    HRESULT SetDeforMapDstRect(const PointRect *) override { return S_OK; }
    HRESULT SetMirrorHorizontal(int32_t) override { return S_OK; }
    HRESULT SetMirrorVertical(int32_t) override { return S_OK; }
    HRESULT SetClipStretch(int32_t) override { return S_OK; }
    HRESULT SetAspectMode(int32_t) override { return S_OK; }
    HRESULT SetRatioInfoEx(int32_t, float, uint32_t) override { return S_OK; }
    HRESULT SetForeColor(int32_t, uint32_t) override { return S_OK; }
    HRESULT SetDarkCompensate(int32_t on, uint32_t colour) override
    {
        darkCompensate = on;
        darkColour = colour;
        return S_OK;
    }
    HRESULT SetScalableEnable(int32_t on) override { scalable = on; return S_OK; }
    HRESULT SetScalablePath(const wchar_t *) override { return S_OK; }
    HRESULT SetHostNotices(int32_t) override { return S_OK; }

    int32_t specialShaped = -1;
    int32_t deforMerge = -1;
    int32_t maskEnabled = -1;
    int32_t scalable = -1;
    int32_t darkCompensate = -1;
    uint32_t darkColour = 0;
};

// A render target that answers every call; only its identity matters.
class StandInRenderTarget final : public IOrvaneRenderTarget
{
public:
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT SetName(const wchar_t *) override { return S_OK; }
    HRESULT BindCanvas() override { return S_OK; }
    HRESULT BindRealTexture() override { return S_OK; }
    HRESULT BindWindow(HWND) override { return S_OK; }
    HRESULT SetSize(int32_t, int32_t) override { return S_OK; }
    HRESULT GetSize(int32_t *, int32_t *) override { return S_OK; }
    HRESULT SetBackColor(int32_t) override { return S_OK; }
    HRESULT SetPreventCrash(int32_t) override { return S_OK; }
    HRESULT SetCaptureToMobile(int32_t) override { return S_OK; }
    HRESULT SetWaterMark(int32_t) override { return S_OK; }
    HRESULT SetTestOutput(int32_t) override { return S_OK; }
    HRESULT SetSyncTimestamp(int32_t) override { return S_OK; }
    HRESULT SetFPS(int32_t) override { return S_OK; }
    HRESULT SetOutputDisplayNo(int32_t) override { return S_OK; }
    HRESULT PrintOutputDisplayNo(int32_t) override { return S_OK; }
    HRESULT SetVisible(int32_t) override { return S_OK; }
    HRESULT SetSpliceMode(int32_t, int32_t) override { return S_OK; }
    HRESULT SetTestLineDirect(int32_t) override { return S_OK; }
    HRESULT SetTestInfoLoc(int32_t, int32_t) override { return S_OK; }
};

// Every rectangle made while this is the player gets an item of its own,
// every canvas, window and texture a target of its own; they live as long
// as the player.
class RecordingItemsPlayer : public OvTest::StubPlayerSlots
{
public:
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT CreateRenderItem(IOrvaneRenderItem **item) override
    {
        items.push_back(std::make_unique<RecordingRenderItem>());
        *item = items.back().get();
        return S_OK;
    }
    HRESULT CreateRenderTarget(IOrvaneRenderTarget **target) override
    {
        targets.push_back(std::make_unique<StandInRenderTarget>());
        *target = targets.back().get();
        return S_OK;
    }
    HRESULT RemoveRenderTarget(IOrvaneRenderTarget *) override { return S_OK; }
    HRESULT RemoveRenderItem(IOrvaneRenderItem *) override { return S_OK; }
    HRESULT FreezeRender() override { return S_OK; }
    HRESULT UnfreezeRender() override { return S_OK; }
    std::vector<std::unique_ptr<RecordingRenderItem>> items;
    std::vector<std::unique_ptr<StandInRenderTarget>> targets;
};

} // namespace MonitorTest

#pragma GCC diagnostic pop
