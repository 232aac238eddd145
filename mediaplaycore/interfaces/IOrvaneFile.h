#pragma once
// One media item of the player core: file, stream, device, picture and the like.
#include "interfaces/IOrvaneMedia.h"

struct IOrvaneFile : IOrvaneMedia {
    virtual HRESULT OpenFile(const wchar_t* path) = 0;                                       // 27
    virtual HRESULT OpenDevice(int32_t index, const wchar_t* name) = 0;                     // 28
    virtual HRESULT OpenMemoryImage(const wchar_t* name, int32_t width, int32_t height,
                                    int32_t live, int32_t pushMode) = 0;                    // 29
    virtual HRESULT OpenMapImage(const wchar_t* name, const wchar_t* eventName,
                                 const wchar_t* mapName, HWND window) = 0;                  // 30
    virtual HRESULT OpenScreenCapture(const wchar_t* name, HWND window, const RECT* rect,
                                      int32_t fps) = 0;                                      // 31
    virtual HRESULT OpenScreenCapture2(const wchar_t* name, int32_t monitorIndex, HWND window,
                                       const RECT* rect, int32_t fps) = 0;                   // 32
    virtual HRESULT OpenSequenceFrames(const wchar_t* name, int32_t fps) = 0;               // 33
    virtual HRESULT GetFullInfo(FILE_INFO* info) = 0;                                        // 34
    virtual HRESULT SetStream(int32_t videoIndex, int32_t audioIndex) = 0;                  // 35
    virtual HRESULT GetStream(int32_t* videoIndex, int32_t* audioIndex) = 0;                // 36
    virtual HRESULT SetRefcount(int32_t value) = 0;                                          // 37
    virtual HRESULT CheckReady() = 0;                                                        // 38
    virtual HRESULT GetAudioClock(int64_t* ms) = 0;                                          // 39
    virtual HRESULT GetVideoClock(int64_t* ms) = 0;                                          // 40
    virtual HRESULT SetKeepOpen(int32_t keep) = 0;                                           // 41
    virtual HRESULT SetRealThumbnailSize(int32_t width, int32_t height) = 0;                // 42
    virtual HRESULT EnableRealThumbnail(int32_t enable) = 0;                                 // 43
    virtual HRESULT GetRealThumbnail(uint8_t* buffer, int32_t size) = 0;                    // 44
    virtual HRESULT SetVideoPreviewPicPath(const wchar_t* path) = 0;                        // 45
    virtual HRESULT OpenSpoutImage(const wchar_t* name) = 0;                                 // 46
    virtual HRESULT OpenVelmarSpout(const wchar_t* name) = 0;                                // 47
    virtual HRESULT SetSourceTag(const wchar_t* tag) = 0;                                    // 48

protected:
    ~IOrvaneFile() = default;
};
