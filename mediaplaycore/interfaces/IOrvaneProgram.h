#pragma once
// A program: an ordered list of render items playing on one program clock.
// Play commands carry an execution time on the engine clock (0 = now).
#include "interfaces/IOrvaneRenderObject.h"

struct IOrvaneRenderItem;
struct IOrvaneMedia;

struct IOrvaneProgram : IOrvaneRenderObject {
    virtual HRESULT AddRenderItem(IOrvaneRenderItem* item) = 0;                               // 4
    virtual HRESULT DeleteRenderItem(IOrvaneRenderItem* item) = 0;                            // 5
    virtual HRESULT SetRenderItemLayer(IOrvaneRenderItem* item, int32_t destIndex) = 0;      // 6
    virtual HRESULT GetRenderItemLayer(IOrvaneRenderItem* item, int32_t* destIndex) = 0;     // 7
    virtual HRESULT Play(int64_t execTime) = 0;                                               // 8
    virtual HRESULT Pause(int64_t execTime) = 0;                                              // 9
    virtual HRESULT Stop(int64_t execTime) = 0;                                               // 10
    virtual HRESULT Seek(int64_t llPos, int64_t execTime) = 0;                                // 11
    virtual HRESULT Close() = 0;                                                              // 12
    virtual HRESULT GetDuration(int64_t* duration) = 0;                                       // 13
    virtual HRESULT SetDuration(int64_t llDuration) = 0;                                      // 14
    virtual HRESULT GetProgress(int64_t* progress) = 0;                                       // 15
    virtual HRESULT SetAudioVolume(int32_t iVolum) = 0;                                       // 16
    virtual HRESULT SetEnable(int32_t Enable) = 0;                                            // 17
    virtual HRESULT SetLoop(int32_t loop) = 0;                                                // 18
    virtual HRESULT SetSyncMode(int32_t Sync) = 0;                                            // 19
    virtual HRESULT IsLoaded(int32_t* loaded) = 0;                                            // 20
    virtual HRESULT PlayFile(int64_t execTime, int32_t withProgram, int32_t count,
                             IOrvaneMedia** files) = 0;                                       // 21
    virtual HRESULT PauseFile(int64_t execTime, int32_t withProgram, int32_t count,
                              IOrvaneMedia** files) = 0;                                      // 22
    virtual HRESULT StopFile(int64_t execTime, int32_t withProgram, int32_t count,
                             IOrvaneMedia** files) = 0;                                       // 23
    virtual HRESULT SeekFile(int64_t llPos, int64_t execTime, int32_t count,
                             IOrvaneMedia** files) = 0;                                       // 24
    virtual HRESULT SetRenderItemsEnable(int32_t Enable) = 0;                                 // 25
    virtual HRESULT SyncPlayProgress(IOrvaneProgram* other) = 0;                              // 26
    virtual HRESULT PlayEx(int32_t async, IOrvaneRenderItem** items, int32_t count,
                           int64_t execTime) = 0;                                             // 27
    virtual HRESULT PauseEx(int32_t async, IOrvaneRenderItem** items, int32_t count,
                            int64_t execTime) = 0;                                            // 28
    virtual HRESULT CloseEx(int64_t unused) = 0;                                              // 29

protected:
    ~IOrvaneProgram() = default;
};
