#pragma once
// The player object's interface. The main library calls it by slot number, so
// the order below is fixed: IUnknown 0-2, IDispatch 3-6, own slots 7-91.
#include "comlite/IDispatch.h"
#include "comlite/OvBstr.h"
#include "interfaces/PlayerTypes.h"

#include <functional>

struct IOrvaneRenderObject;
struct IOrvaneFile;
struct IOrvaneProgram;
struct IOrvanePlaylist;
struct IOrvaneRenderItem;
struct IOrvaneRenderTarget;
struct IOrvaneFrame;
struct IOrvaneOutput;
struct IOrvaneEffectInstance;
struct IOrvaneAudioMixer;
struct IOrvaneRenderDebug;

struct IVideoPlayerCOM : IDispatch {
    virtual HRESULT SetVolume(int32_t lVolume) = 0;                                         // 7
    virtual HRESULT Capture(IOrvaneRenderObject** objects, PointRect* rects, DWORD count,
                            DWORD width, DWORD height, const wchar_t* path) = 0;            // 8
    virtual HRESULT Close() = 0;                                                            // 9
    virtual HRESULT SetMessageWindow(HWND window) = 0;                                      // 10
    virtual HRESULT OnWindowSizeChange() = 0;                                               // 11
    virtual HRESULT GetAdapterCount(int32_t* count) = 0;                                    // 12
    virtual HRESULT GetAdapterInfo(int32_t index, ADAPTER_INFO* info) = 0;                  // 13
    virtual HRESULT SetAdapter(int32_t adapter, int32_t window) = 0;                        // 14
    virtual HRESULT GetAdapter(int32_t* adapter) = 0;                                       // 15
    virtual HRESULT SetDeviceCount(int32_t ignored) = 0;                                    // 16
    virtual HRESULT SetAdapterForDevice(int32_t ignored, int32_t ignored2) = 0;             // 17
    virtual HRESULT Reserved1() = 0;                                                        // 18
    virtual HRESULT SetHardwareDecoding(int32_t mode) = 0;                                  // 19
    virtual HRESULT SetFPS(int32_t fps) = 0;                                                // 20
    virtual HRESULT SetDropFrame(int32_t enable) = 0;                                       // 21
    virtual HRESULT GetAntiAliasMax(int32_t* level) = 0;                                    // 22
    virtual HRESULT SetAntiAlias(int32_t level) = 0;                                        // 23
    virtual HRESULT GetAntiAlias(int32_t* level) = 0;                                       // 24
    virtual HRESULT CreateFile(IOrvaneFile** ppFile) = 0;                                   // 25
    virtual HRESULT RemoveFile(IOrvaneFile* pFile) = 0;                                     // 26
    virtual HRESULT CreateProgram(IOrvaneProgram** ppPorgram) = 0;                          // 27
    virtual HRESULT RemoveProgram(IOrvaneProgram* pProgram) = 0;                            // 28
    virtual HRESULT ProgramSetLayer(IOrvaneProgram* pProgram, int32_t destIndex) = 0;       // 29
    virtual HRESULT ProgramGetLayer(IOrvaneProgram* pProgram, int32_t* destIndex) = 0;      // 30
    virtual HRESULT CreatePlayList(IOrvanePlaylist** ppPlayList) = 0;                       // 31
    virtual HRESULT RemovePlayList(IOrvanePlaylist* pPlayList) = 0;                         // 32
    virtual HRESULT CreateRenderItem(IOrvaneRenderItem** ppRenderItem) = 0;                 // 33
    virtual HRESULT RemoveRenderItem(IOrvaneRenderItem* pRenderItem) = 0;                   // 34
    virtual HRESULT CreateRenderTarget(IOrvaneRenderTarget** ppObject) = 0;                 // 35
    virtual HRESULT RemoveRenderTarget(IOrvaneRenderTarget* pObject) = 0;                   // 36
    virtual HRESULT CreateFrame(IOrvaneFrame** ppFrame) = 0;                                // 37
    virtual HRESULT RemoveFrame(IOrvaneFrame* pFrame) = 0;                                  // 38
    virtual HRESULT RequestRefresh() = 0;                                                   // 39
    virtual HRESULT CreateOutput2(IOrvaneOutput** ppOutput) = 0;                            // 40
    virtual HRESULT RemoveOutput2(IOrvaneOutput* pOutput) = 0;                              // 41
    virtual HRESULT CreateOutput(wchar_t** address, wchar_t** url) = 0;                     // 42
    virtual HRESULT RemoveOutput(wchar_t** url) = 0;                                        // 43
    virtual HRESULT CreateEffectInstance(const wchar_t* name,
                                         IOrvaneEffectInstance** instance) = 0;             // 44
    virtual HRESULT RemoveEffectInstance(IOrvaneEffectInstance* instance) = 0;              // 45
    virtual HRESULT SetClockMasterAddress(const char* address, int32_t port) = 0;           // 46
    virtual HRESULT SetSyncRole(int32_t role) = 0;                                          // 47
    virtual HRESULT SetClockRunMode(int32_t mode, const char* ip, int32_t port) = 0;        // 48
    virtual HRESULT SetClockSource(int32_t source) = 0;                                     // 49
    virtual HRESULT GetClockTime(int64_t* time) = 0;                                        // 50
    virtual HRESULT GetFrameTime(int64_t* time) = 0;                                        // 51
    virtual HRESULT GetNextFrameTime(uint16_t count, int64_t* time) = 0;                    // 52
    virtual HRESULT GetClockSynced(int32_t* synced) = 0;                                    // 53
    virtual HRESULT Reserved2() = 0;                                                        // 54
    virtual HRESULT SetBakClock(int64_t baseTime) = 0;                                      // 55
    virtual HRESULT GetBakClock(int64_t* baseTime) = 0;                                     // 56
    virtual HRESULT SetClockSysManual(int32_t value) = 0;                                   // 57
    virtual HRESULT SetCorrectClock(int32_t enable) = 0;                                    // 58
    virtual HRESULT SetCoreWriteLog(int32_t enable) = 0;                                    // 59
    virtual HRESULT FreezeRender() = 0;                                                     // 60
    virtual HRESULT UnfreezeRender() = 0;                                                   // 61
    virtual HRESULT StartEncode(int32_t type) = 0;                                          // 62
    virtual HRESULT CancelEncode() = 0;                                                     // 63
    virtual HRESULT SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t index) = 0;   // 64
    virtual HRESULT GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t* index) = 0;  // 65
    virtual HRESULT GetAudioMixer(IOrvaneAudioMixer** mixer) = 0;                           // 66
    virtual HRESULT StartHibernation(uintptr_t a, uintptr_t b, uintptr_t c) = 0;            // 67
    virtual HRESULT CancelHibernation(uintptr_t a, uintptr_t b, uintptr_t c) = 0;           // 68
    virtual HRESULT SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t index) = 0;   // 69
    virtual HRESULT GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t* index) = 0;  // 70
    virtual HRESULT SetVerticalSync(int32_t enable) = 0;                                    // 71
    virtual HRESULT SetRenderEngine(int32_t kind) = 0;                                      // 72
    virtual HRESULT EnableDecode(int32_t enable) = 0;                                       // 73
    virtual HRESULT EnableRender(int32_t enable) = 0;                                       // 74
    virtual HRESULT GetEngineText(BSTR* text) = 0;                                          // 75
    virtual HRESULT CreateNdiOutput(IOrvaneOutput** output) = 0;                            // 76
    virtual HRESULT RemoveNdiOutput(IOrvaneOutput* output) = 0;                             // 77
    virtual HRESULT SetOutputFrameRate(float fps) = 0;                                      // 78
    virtual HRESULT SetEngineValue(int32_t value) = 0;                                      // 79
    virtual HRESULT EnableThreeTexDrawYUV(int32_t enable) = 0;                              // 80
    virtual HRESULT SetAdaptFileFPS(int32_t enable) = 0;                                    // 81
    virtual HRESULT CreateRenderDebug(IOrvaneRenderDebug** debug) = 0;                      // 82
    virtual HRESULT RemoveRenderDebug(IOrvaneRenderDebug* debug) = 0;                       // 83
    virtual HRESULT SetRenderItemVisible(int32_t async, IOrvaneRenderItem** items, int32_t count,
                                         int32_t visible, int64_t dueTime) = 0;             // 84
    virtual HRESULT CreateSpoutOutput(IOrvaneOutput** output) = 0;                          // 85
    virtual HRESULT RemoveSpoutOutput(IOrvaneOutput* output) = 0;                           // 86
    virtual HRESULT SetPerformConnect(const char* address, int32_t port) = 0;               // 87
    virtual HRESULT EnableSysMonitor(int32_t enable) = 0;                                   // 88
    virtual HRESULT GetRenderFPS(int32_t* fps) = 0;                                         // 89
    // Capture without waiting for the render thread: S_OK when the request
    // was taken, and then done is called once, on another thread, with S_OK
    // once the picture is written or E_FAIL when it cannot be.
    virtual HRESULT CaptureAsync(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width,
                                 DWORD height, const wchar_t* path, std::function<void(HRESULT)> done) = 0;  // 90
    // Removes a render target without waiting for the render thread: S_OK
    // when the removal was taken, and then done is called once, on another
    // thread, when nothing is presented to the target any more (a window
    // may then be destroyed). On E_FAIL done is never called.
    virtual HRESULT RemoveRenderTargetAsync(IOrvaneRenderTarget* target, std::function<void()> done) = 0;  // 91

protected:
    ~IVideoPlayerCOM() = default;
};

// {88B8BD51-5F4F-472D-9BE5-5E239C532800}
constexpr IID IID_IVideoPlayerCOM = {0x88B8BD51, 0x5F4F, 0x472D, {0x9B, 0xE5, 0x5E, 0x23, 0x9C, 0x53, 0x28, 0x00}};
// {82696286-8141-4E37-9EAC-5C2883C74EFC}
constexpr CLSID CLSID_VideoPlayerCOM = {0x82696286, 0x8141, 0x4E37, {0x9E, 0xAC, 0x5C, 0x28, 0x83, 0xC7, 0x4E, 0xFC}};
// {E128750E-984C-4248-8608-386B35FD00B2}
constexpr GUID LIBID_VideoPlayerCOM = {0xE128750E, 0x984C, 0x4248, {0x86, 0x08, 0x38, 0x6B, 0x35, 0xFD, 0x00, 0xB2}};

// Exported functions of libMediaPlayCore.so, for dlsym.
using GetVideoPlayerInstanceFn = IVideoPlayerCOM* (*)();
using SetCoreSettingsRootFn = int (*)(const char* root);
struct IBasePlayer;
using CreatePlayerFn = IBasePlayer* (*)();
using GetFileInfoFn = int (*)(const wchar_t* path, FILE_INFO* info);
using SaveVideoSnapshotFn = int (*)(const wchar_t* source, int64_t positionMs, int width, int height,
                                    const wchar_t* target);
using ExtendMonitorFn = int (*)(int extend);
