#pragma once
// A render item: one source object placed onto one destination with its draw
// settings. Setters write the pending record under the item's lock from any
// thread; the render thread applies it once per frame in Update.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "engine/OvPicture.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoRender.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRenderFrame;
class CRenderTarget;

class CRenderItem : public IOrvaneRenderItem, public CCriticalData, public CBaseObject {
public:
    struct EffectEntry {
        int32_t enabled;
        IOrvaneEffectInstance* effect;  // one reference per entry
    };

    explicit CRenderItem(std::shared_ptr<IVideoRender> renderer);

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // IOrvaneRenderItem
    HRESULT SetSource(IOrvaneRenderObject* source, const PointRect* sourceRect,
                      IOrvaneRenderObject* destination, const PointRect* destRect) override;
    HRESULT GetRect(IOrvaneRenderObject** source, PointRect* sourceRect,
                    IOrvaneRenderObject** destination, PointRect* destRect) override;
    HRESULT SetName(const wchar_t* name) override;
    HRESULT SetWatermark(int32_t enable) override;
    HRESULT SetAlphaChannelEnabled(int32_t enable) override;
    HRESULT SetVisible(int32_t visible) override;
    HRESULT SetVideoProperty(const VIDEO_PROPERTY* property) override;
    HRESULT GetVideoProperty(VIDEO_PROPERTY* property) override;
    HRESULT SetPlayProperty(const PLAY_PROPERTY* property) override;
    HRESULT GetPlayProperty(PLAY_PROPERTY* property) override;
    HRESULT SetRatioEnabled(int32_t enabled, int32_t noBars) override;
    HRESULT SetRatioInfo(float ratio, uint32_t barColor) override;
    HRESULT SetYCStretch(int32_t enable) override;
    HRESULT SetMaskEnabled(int32_t enable) override;
    HRESULT SetMaskImageData(const MEMORY_IMAGE_INFO* info) override;
    HRESULT SetMaskReversed(int32_t reversed) override;
    HRESULT SetMatteEnabled(int32_t enable) override;
    HRESULT SetMatteColor(uint32_t color) override;
    HRESULT SetMatteRange(float range) override;
    HRESULT SetFrameOverlays(int32_t enable) override;
    HRESULT AddEffect(IOrvaneEffectInstance* effect) override;
    HRESULT RemoveEffect(IOrvaneEffectInstance* effect) override;
    HRESULT SetEffectIndex(IOrvaneEffectInstance* effect, int32_t index) override;
    HRESULT SetEffectEnabled(IOrvaneEffectInstance* effect, int32_t enabled) override;
    HRESULT SetHdrToSdr(int32_t enable) override;
    HRESULT SetSpecialShapedEnable(int32_t enable) override;
    HRESULT SetSpecialShapedMapImage(const MEMORY_IMAGE_INFO* info) override;
    HRESULT SetDeforMergeEnable(int32_t enable) override;
    HRESULT SetDeforMapImage(const MEMORY_IMAGE_INFO* info) override;
    HRESULT SetDeforMapDstRect(const PointRect* rect) override;
    HRESULT SetMirrorHorizontal(int32_t enable) override;
    HRESULT SetMirrorVertical(int32_t enable) override;
    HRESULT SetClipStretch(int32_t enable) override;
    HRESULT SetAspectMode(int32_t mode) override;
    HRESULT SetRatioInfoEx(int32_t noBars, float ratio, uint32_t barColor) override;
    HRESULT SetForeColor(int32_t enabled, uint32_t color) override;
    HRESULT SetDarkCompensate(int32_t enabled, uint32_t color) override;
    HRESULT SetScalableEnable(int32_t enable) override;
    HRESULT SetScalablePath(const wchar_t* path) override;
    HRESULT SetHostNotices(int32_t everyFrame) override;

    // Any thread but the render thread: the source last set, held for the
    // caller (null for none), before the render thread took it over.
    IOrvaneRenderObject* PendingSource();

    // Engine side (render thread).
    // The item's sound level in percent, -1 for its media's own; what the
    // host answers in the draw record of its notices.
    HRESULT SetVolume(int32_t volume);
    bool Update() override;
    void ReleaseDeviceObjects();
    const RENDER_ITEM_PROPERTY& Committed() const { return m_committed; }
    // The committed source when it is a frame, the committed destination
    // when it is a target, else null. Found once as a record is taken over:
    // the engine indexes thousands of frame items on every composition.
    CRenderFrame* CommittedFrame() const { return m_committedFrame; }
    CRenderTarget* CommittedTarget() const { return m_committedTarget; }
    // Counts the changes of the committed record (render thread).
    uint64_t CommittedSerial() const { return m_committedSerial; }
    const std::vector<EffectEntry>& CommittedEffects() const { return m_committedEffects; }
    RenderObjectId MaskTexture() const { return m_maskTexture; }
    RenderObjectId ShapeTexture() const { return m_shapeTexture; }
    const std::vector<uint8_t>& DeformBuffer() const { return m_deformBuffer; }
    int32_t DeformWidth() const { return m_deformWidth; }
    int32_t DeformHeight() const { return m_deformHeight; }
    RenderObjectId WarpId() const { return m_warpId; }
    RenderObjectId WorkTexture(int index) const;
    void SetWorkTexture(int index, RenderObjectId id, int32_t width, int32_t height);
    void GetWorkTextureSize(int index, int32_t* width, int32_t* height) const;
    bool ChangedForMedia() const { return m_changedForMedia.load() != 0; }
    void ClearChangedForMedia() { m_changedForMedia.store(0); }
    bool InProgram() const { return m_inProgram.load() != 0; }
    uint8_t SetInProgram(bool value) { return m_inProgram.exchange(value ? 1 : 0); }
    bool CallbackActive() const { return m_callbackActive.load() != 0; }
    // Where the item's SetHostNotices requests go (the engine, on its render thread).
    using NoticeRequest = std::function<void(CRenderItem*, bool)>;
    void SetNoticeRequest(NoticeRequest request) { m_noticeRequest = std::move(request); }
    // Any thread: told when a write left settings for the render thread to
    // take over, once until the engine takes the item from its queue.
    using DirtySink = std::function<void(CRenderItem*)>;
    void SetDirtySink(DirtySink sink) { m_dirtySink = std::move(sink); }
    void EndWrite() override;
    // Render thread: the engine took the item from its queue of written items.
    void TakenFromDirtyQueue() { m_dirtyQueued.store(false); }
    // Render thread: told whenever Update took a change over, by whoever ran it.
    using ChangeSink = std::function<void(CRenderItem*)>;
    void SetChangeSink(ChangeSink sink) { m_changeSink = std::move(sink); }
    // Render thread, for the engine's notices: whether the engine's lists
    // hold the item, and whether it is already listed as changed this frame.
    bool EngineHeld() const { return m_engineHeld; }
    void SetEngineHeld(bool held) { m_engineHeld = held; }
    bool NoticePending() const { return m_noticePending; }
    void SetNoticePending(bool pending) { m_noticePending = pending; }
    // Render thread: the item waits in the engine's first list (file to
    // window), where new items start, to be sorted by its record.
    bool InFirstList() const { return m_inFirstList; }
    void SetInFirstList(bool in) { m_inFirstList = in; }
    uint8_t SetCallbackActive(bool value) { return m_callbackActive.exchange(value ? 1 : 0); }

    // The drawing properties built from the committed record and the item's
    // device objects. The deformation mesh is offered only from a map of the
    // full mesh size.
    void BuildDrawProperties(DrawProperties* out) const;

private:
    ~CRenderItem() override;

    template <class Field, class Value>
    HRESULT setField(Field RENDER_ITEM_PROPERTY::*field, Value value)
    {
        return WriteLocked([&] { m_pending.*field = value; });
    }
    HRESULT setPicture(const MEMORY_IMAGE_INFO* info, int32_t bytesPerPixel, const char* what,
                       OvPicture* pending, bool* changed);
    void applyPictureTexture(const OvPicture& picture, RenderObjectId* texture, int32_t* width,
                             int32_t* height);
    void applyDeformMap();
    void applyWarp();
    static void releaseEntries(std::vector<EffectEntry>* entries);
    static void releaseRecordObjects(RENDER_ITEM_PROPERTY* record);
    // Under the write lock: the source to tell where the item starts it
    // (held, null until both the source and the play property were given).
    IOrvaneRenderObject* sourceToPlace();
    // Tells that source where the item starts it, and lets it go.
    static void tellPlace(IOrvaneRenderObject* source, int64_t offsetMs);

    NoticeRequest m_noticeRequest;
    ChangeSink m_changeSink;
    DirtySink m_dirtySink;
    std::atomic<bool> m_dirtyQueued{false};
    bool m_engineHeld = false;
    bool m_noticePending = false;
    bool m_inFirstList = false;
    RENDER_ITEM_PROPERTY m_committed;
    CRenderFrame* m_committedFrame = nullptr;    // held through m_committed
    CRenderTarget* m_committedTarget = nullptr;  // held through m_committed
    uint64_t m_committedSerial = 0;
    RENDER_ITEM_PROPERTY m_pending;
    bool m_playPropertyGiven = false;  // with m_pending
    std::shared_ptr<IVideoRender> m_renderer;

    RenderObjectId m_maskTexture = 0;
    int32_t m_maskWidth = 0;
    int32_t m_maskHeight = 0;
    OvPicture m_pendingMask;
    bool m_maskChanged = false;

    RenderObjectId m_shapeTexture = 0;
    int32_t m_shapeWidth = 0;
    int32_t m_shapeHeight = 0;
    OvPicture m_pendingShape;
    bool m_shapeChanged = false;

    std::vector<uint8_t> m_deformBuffer;
    int32_t m_deformWidth = 0;
    int32_t m_deformHeight = 0;
    OvPicture m_pendingDeform;
    bool m_deformChanged = false;

    std::wstring m_scalablePath;
    RenderObjectId m_warpId = 0;
    bool m_warpChanged = false;

    bool m_effectsChanged = false;
    std::vector<EffectEntry> m_pendingEffects;
    std::vector<EffectEntry> m_committedEffects;

    RenderObjectId m_workTexture[2] = {0, 0};
    int32_t m_workWidth[2] = {0, 0};
    int32_t m_workHeight[2] = {0, 0};

    std::atomic<uint8_t> m_changedForMedia{0};
    std::atomic<uint8_t> m_inProgram{1};
    std::atomic<uint8_t> m_callbackActive{0};
};
