#pragma once
// How the host hands its callback to the player object.
#include "comlite/IUnknown.h"

struct IVideoPlayerCallback;

struct IVideoPlayerEx : IUnknown {
    virtual HRESULT SetCallback(IVideoPlayerCallback* callback) = 0;  // 3
    // 0 (the start): the host's OnRenderObjectNotify is called for every
    // render item of a program on every frame. 1: only for the items that
    // asked for it (IOrvaneRenderItem::SetHostNotices) and, once, for items
    // whose settings changed in that frame; a wall of thousands of editor
    // frames then costs nothing per frame.
    virtual HRESULT SetHostNoticeMode(int32_t mode) = 0;  // 4

protected:
    ~IVideoPlayerEx() = default;
};

// {88B8BD51-5F4F-472D-9BE5-5E239C53270E}
constexpr IID IID_IVideoPlayerEx = {0x88B8BD51, 0x5F4F, 0x472D, {0x9B, 0xE5, 0x5E, 0x23, 0x9C, 0x53, 0x27, 0x0E}};
