#pragma once
// The engine's interface to a media render (a file or a play list); called on
// the render thread unless a slot says otherwise.
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoRender.h"

#include <memory>

class CAudioMixer;
struct IVideoPlayerCallback;
struct IOrvaneRenderTarget;

struct IFileRender : IUnknown {
    virtual ~IFileRender() = default;                                            // 3
    virtual void PassFlag(bool flag) = 0;                                        // 4
    virtual void Attach(std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer) = 0;  // 5
    // The engine hands every media render the host callback relay.
    virtual void SetCallback(IVideoPlayerCallback* callback) = 0;                // 6
    // Cleared when the engine drops the media: later calls from other threads
    // are refused instead of queued.
    virtual void SetAttached(bool attached) = 0;                                 // 7
    virtual bool IsAttached() = 0;                                               // 8
    virtual HRESULT ProcessCalls(bool* hadCalls) = 0;                            // 9
    // time: the program clock in time-line mode, -1 when running free.
    virtual HRESULT Update(IOrvaneRenderItem* item, int64_t time, int32_t seeking, int32_t enabled,
                           const RENDER_ITEM_PROPERTY* itemProperty, bool* redraw,
                           int64_t frameTime, int32_t frameRate) = 0;            // 10
    virtual HRESULT Draw(IOrvaneRenderItem* item, int64_t time,
                         const RENDER_ITEM_PROPERTY* parentProperty,
                         IOrvaneRenderTarget* target) = 0;                       // 11
    virtual int32_t EndFrame() = 0;                                              // 12
    virtual bool OnDeviceLost() = 0;                                             // 13
    virtual bool OnDeviceReset() = 0;                                            // 14
    // False for live sources (streams, devices, NDI).
    virtual bool IsSeekable() = 0;                                               // 15
    virtual bool IsAudioOnly() = 0;                                              // 16
    virtual bool IsSeekDone() = 0;                                               // 17
    virtual HRESULT GetAudioVolume(int32_t* volume) = 0;                         // 18
    virtual HRESULT SetAudioVolume(int32_t volume) = 0;                          // 19
    virtual bool IsAudioEnabled() = 0;                                           // 20
    virtual void EnableAudio(bool enable) = 0;                                   // 21
    virtual bool IsVideoEnabled() = 0;                                           // 22
    virtual void EnableVideo(bool enable) = 0;                                   // 23
    virtual HRESULT GetPlayLength(int64_t* ms) = 0;                              // 24
    virtual HRESULT BeginRangePlay(int32_t mode, int64_t length) = 0;            // 25
    virtual HRESULT EndRangePlay() = 0;                                          // 26
    virtual HRESULT FixBakClock(int64_t jump) = 0;                               // 27
    virtual HRESULT UpdateRenderRate() = 0;                                      // 28
    virtual void SetDecodeEnabled(bool enable) = 0;                              // 29
    virtual void SetRenderEnabled(bool enable) = 0;                              // 30
};

// Asks whether a file lies inside the time-line window of an item of any
// program (owner is the engine root).
using FileWindowCheckFn = bool (*)(void* owner, IOrvaneMedia* file);

// Offered by file renders: the program that adds the file's item hands it the
// engine's window check, which the file consults before it plays on.
struct IFileWindowGate {
    virtual void SetFileWindowCheck(void* owner, FileWindowCheckFn check) = 0;

protected:
    ~IFileWindowGate() = default;
};

// Offered by file renders: an item that shows the file tells it, on the
// thread that sets the item up, where on its time line the file starts. A
// file that a host thread asked to open and that starts at once opens and
// decodes its first frame on its own thread at once, instead of waiting for
// the render thread's next frame to open it.
struct IFileOpenAhead {
    virtual void PlacedAt(int64_t offsetMs) = 0;
    // Any thread: the file was opened ahead for the open asked last and its
    // first picture is decoded, so the render thread's next frame takes it
    // up, starts it and draws that picture. It counts as loaded already.
    virtual bool LoadedAhead() = 0;

protected:
    ~IFileOpenAhead() = default;
};
