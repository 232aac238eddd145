#pragma once
// The stand-alone simple player handed out by CreatePlayer.
#include "comlite/IUnknown.h"

struct IBasePlayer : IUnknown {
    virtual ~IBasePlayer() = default;                                                  // 3
    virtual HRESULT EnableStream(uint8_t bVideo, uint8_t bAudio, uint8_t bSubtitle) = 0;  // 4
    virtual HRESULT SetVideoPostion(int32_t x, int32_t y, int32_t w, int32_t h) = 0;   // 5
    virtual bool Open(const char* filename, HWND window, int32_t loop) = 0;             // 6
    virtual HRESULT Play() = 0;                                                         // 7
    virtual HRESULT Pause() = 0;                                                        // 8
    virtual int64_t GetDuration() = 0;                                                  // 9
    virtual int64_t GetPosition() = 0;                                                  // 10
    virtual HRESULT Seek(int64_t llpos) = 0;                                            // 11
    virtual HRESULT SetVolume(int32_t iVolume) = 0;                                     // 12
    virtual HRESULT SetMute() = 0;                                                      // 13
    virtual int32_t GetState() = 0;                                                     // 14
    virtual HRESULT Close() = 0;                                                        // 15
};
