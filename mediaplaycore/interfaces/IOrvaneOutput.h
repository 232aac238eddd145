#pragma once
// An output of the composed picture: encoding, streaming, NDI or Spout.
#include "comlite/OvBstr.h"
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/PlayerTypes.h"

struct IOrvaneMedia;

struct IOrvaneOutput : IUnknown {
    virtual HRESULT SetVideoInput(IOrvaneRenderObject** inputs, const PointRect* placements,
                                  const PointRect* secondPlacements, int32_t count) = 0;       // 3
    virtual HRESULT SetAudioInput(IOrvaneMedia* media) = 0;                                  // 4
    virtual HRESULT SetReferFile(IOrvaneMedia* media) = 0;                                   // 5
    virtual HRESULT SetEncodeDuration(int32_t ms) = 0;                                       // 6
    virtual HRESULT SetVideoEncodeParam(int32_t codec, int32_t width, int32_t height,
                                        double fps, int32_t bitRate) = 0;                     // 7
    virtual HRESULT SetVideoEncodeParamEx(int32_t codec, int32_t width, int32_t height,
                                          double fps, int32_t bitRate, int32_t quality) = 0;  // 8
    virtual HRESULT SetAudioEncodeParam(int32_t unused, int32_t channels, int32_t bitsPerSample,
                                        int32_t sampleRate, int32_t bitRate) = 0;            // 9
    virtual HRESULT SetAudioEncodeCodec(int32_t codec) = 0;                                  // 10
    virtual HRESULT SetMuxFormat(const wchar_t* format) = 0;                                 // 11
    virtual HRESULT SetOutputUrl(const wchar_t* url) = 0;                                    // 12
    virtual HRESULT GetListenUrl(const wchar_t* host, BSTR* url) = 0;                        // 13
    virtual HRESULT SetAudioCaptureDeviceIndex(int32_t index) = 0;                           // 14
    virtual HRESULT SetListenMode(int32_t listen) = 0;                                       // 15
    virtual HRESULT Start() = 0;                                                             // 16
    virtual HRESULT Stop() = 0;                                                              // 17

protected:
    ~IOrvaneOutput() = default;
};
