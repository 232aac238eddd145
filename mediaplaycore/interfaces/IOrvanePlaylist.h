#pragma once
// An ordered series of files played as one media (slots 27 to 52).
#include "interfaces/IOrvaneFile.h"

struct IOrvaneEffectInstance;

struct IOrvanePlaylist : IOrvaneMedia {
    virtual HRESULT AddFile(IOrvaneFile* file, int32_t* index) = 0;                          // 27
    virtual HRESULT InsertFile(IOrvaneFile* file, const PLAY_PROPERTY* property,
                               int32_t* index) = 0;                                          // 28
    virtual HRESULT AddFilePath(const wchar_t* path, const PLAY_PROPERTY* property,
                                int32_t* index, IOrvaneFile** file) = 0;                     // 29
    virtual HRESULT AddMultiFilePathWithPlayProperty(const wchar_t** paths,
                                                     const PLAY_PROPERTY* properties,
                                                     int32_t previewMode,
                                                     const wchar_t** picturePaths, int32_t* keys,
                                                     IOrvaneFile** files, int32_t count) = 0; // 30
    virtual HRESULT SetFilePlayProperty(int32_t index, const PLAY_PROPERTY* property) = 0;   // 31
    virtual HRESULT SetFileSwitchEffect(int32_t index, const wchar_t* name, int32_t bEffectIn,
                                        int32_t duration, IOrvaneEffectInstance** effect) = 0; // 32
    virtual HRESULT SetFileSwitchEffectRandom(int32_t index, int32_t bEffectIn,
                                              int32_t duration) = 0;                        // 33
    virtual HRESULT SetFileSwitchEffectFade(int32_t index, int32_t bEffectIn,
                                            int32_t duration) = 0;                          // 34
    virtual HRESULT RemoveFile(int32_t index) = 0;                                           // 35
    virtual HRESULT GetFileCount(int32_t* count) = 0;                                        // 36
    virtual HRESULT GetFile(int32_t index, IOrvaneFile** file) = 0;                          // 37
    virtual HRESULT SwitchPlayFile(int32_t index) = 0;                                       // 38
    virtual HRESULT SeekPlayFile(int32_t index, int64_t llPos) = 0;                          // 39
    virtual HRESULT GetCurrentIndex(int32_t* index) = 0;                                     // 40
    virtual HRESULT Clear() = 0;                                                             // 41
    virtual HRESULT GetFilePosition(int32_t index, int64_t* position) = 0;                  // 42
    // weights: 32 x 32 floats (4096 bytes), [input channel][output channel].
    virtual HRESULT BindAudioDevice(int32_t device, const float* weights) = 0;              // 43
    virtual HRESULT CancelBindAudioDevice() = 0;                                             // 44
    virtual HRESULT ReplaceFile(const wchar_t* newPath, const wchar_t* oldPath) = 0;        // 45
    virtual HRESULT SetVideoPreviewPicPath(IOrvaneFile* file, const wchar_t* path) = 0;     // 46
    virtual HRESULT GetFilePlayProperty(int32_t index, PLAY_PROPERTY* property) = 0;        // 47
    virtual HRESULT Reserved48() = 0;                                                        // 48
    virtual HRESULT SetOwnerThread(uint32_t threadId) = 0;                                   // 49
    virtual HRESULT GetAudioProperty(int32_t* property) = 0;                                 // 50
    virtual HRESULT GetName(BSTR* name) = 0;                                                 // 51
    virtual HRESULT Reserved52() = 0;                                                        // 52

protected:
    ~IOrvanePlaylist() = default;
};
