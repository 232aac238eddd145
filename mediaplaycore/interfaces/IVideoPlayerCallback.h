#pragma once
// The host's callback table (no IUnknown, no reference counting). It is called
// from the render thread, the status-event thread and source threads alike.
#include "interfaces/PlayerTypes.h"

struct IOrvaneRenderItem;
struct IOrvaneFile;

struct IVideoPlayerCallback {
    // geometry: the item's draw properties ({videoProperty, sourceRect, destRect}
    // first), which the host may rewrite.
    virtual void OnRenderObjectNotify(IOrvaneRenderItem* item, int32_t reserved, int64_t engineClock,
                                      void* geometry) = 0;                     // 0
    virtual void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) = 0;        // 1
    virtual void OnFileImageRequest(IOrvaneFile* file, void* timeRecord, void* sample) = 0;  // 2
    virtual void OnLog(int32_t level, const wchar_t* text) = 0;                // 3

protected:
    ~IVideoPlayerCallback() = default;
};
