#pragma once
// What files and play lists share: play control and queries (slots 4 to 26).
#include "comlite/OvBstr.h"
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/PlayerTypes.h"

struct IOrvaneMedia : IOrvaneRenderObject {
    virtual HRESULT Play(int64_t execTime) = 0;                                           // 4
    virtual HRESULT Pause(int64_t execTime) = 0;                                          // 5
    virtual HRESULT Stop(int64_t execTime) = 0;                                           // 6
    virtual HRESULT Open(int32_t bAsync) = 0;                                             // 7
    virtual HRESULT Close() = 0;                                                          // 8
    virtual HRESULT Seek(int64_t llPos, int64_t execTime) = 0;                            // 9
    virtual HRESULT GetCurrentPosition(int64_t* position) = 0;                            // 10
    virtual HRESULT GetDuration(int64_t* duration) = 0;                                   // 11
    virtual HRESULT GetPlayStatus(int32_t* state) = 0;                                    // 12
    virtual HRESULT GetVideoSize(int32_t* width, int32_t* height, int32_t* aspect) = 0;   // 13
    virtual HRESULT GetAudioFormat(int32_t* channels, int32_t* sampleRate, float* bits) = 0; // 14
    virtual HRESULT SetAudioProperty(AUDIO_PROPERTY property) = 0;                        // 15
    virtual HRESULT SetHardwareDecoding(int32_t enable) = 0;                              // 16
    virtual HRESULT GetStatistics(BSTR* text) = 0;                                        // 17
    virtual HRESULT EnableStream(int32_t bVideo, int32_t bAudio) = 0;                     // 18
    virtual HRESULT AudioPropChangeByProgram(int32_t value) = 0;                          // 19
    virtual HRESULT SetVideoPreviewMode(int32_t mode) = 0;                                // 20
    virtual HRESULT GetVideoPreviewMode(int32_t* mode) = 0;                               // 21
    virtual HRESULT SetVideoRenderOption(int32_t option) = 0;                             // 22
    virtual HRESULT IsLoaded(int32_t* loaded) = 0;                                        // 23
    virtual HRESULT GetSyncInfo(int64_t* clock, int64_t* position, int32_t* state) = 0;   // 24
    virtual HRESULT SetForceSyncInfo(int64_t clock, int64_t position, int32_t state) = 0; // 25
    virtual HRESULT GetRenderRate(int32_t* measured, float* nominal) = 0;                 // 26

protected:
    ~IOrvaneMedia() = default;
};

// Declares every slot above (with IOrvaneRenderObject's SetName) as an
// override, for a class that implements them all: the file render and the
// play list name the one list instead of each keeping its copy.
#define OV_ORVANE_MEDIA_SLOTS                                                             \
    HRESULT SetName(const wchar_t* name) override;                                        \
    HRESULT Play(int64_t execTime) override;                                              \
    HRESULT Pause(int64_t execTime) override;                                             \
    HRESULT Stop(int64_t execTime) override;                                              \
    HRESULT Open(int32_t bAsync) override;                                                \
    HRESULT Close() override;                                                             \
    HRESULT Seek(int64_t llPos, int64_t execTime) override;                               \
    HRESULT GetCurrentPosition(int64_t* position) override;                               \
    HRESULT GetDuration(int64_t* duration) override;                                      \
    HRESULT GetPlayStatus(int32_t* state) override;                                       \
    HRESULT GetVideoSize(int32_t* width, int32_t* height, int32_t* aspect) override;      \
    HRESULT GetAudioFormat(int32_t* channels, int32_t* sampleRate, float* bits) override; \
    HRESULT SetAudioProperty(AUDIO_PROPERTY property) override;                           \
    HRESULT SetHardwareDecoding(int32_t enable) override;                                 \
    HRESULT GetStatistics(BSTR* text) override;                                           \
    HRESULT EnableStream(int32_t bVideo, int32_t bAudio) override;                        \
    HRESULT AudioPropChangeByProgram(int32_t value) override;                             \
    HRESULT SetVideoPreviewMode(int32_t mode) override;                                   \
    HRESULT GetVideoPreviewMode(int32_t* mode) override;                                  \
    HRESULT SetVideoRenderOption(int32_t option) override;                                \
    HRESULT IsLoaded(int32_t* loaded) override;                                           \
    HRESULT GetSyncInfo(int64_t* clock, int64_t* position, int32_t* state) override;      \
    HRESULT SetForceSyncInfo(int64_t clock, int64_t position, int32_t state) override;    \
    HRESULT GetRenderRate(int32_t* measured, float* nominal) override;
