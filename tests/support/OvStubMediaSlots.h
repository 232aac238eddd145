#pragma once
// The player core's media objects for tests: every slot of a file or a play
// list answers E_NOTIMPL until a test's subclass overrides it. Reference
// counting is the subclass's, or the Base's: a test that needs a counted
// object passes one as Base.
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvanePlaylist.h"

// Parameter names are kept from the interfaces; most are unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace OvTest {

// The slots every media object shares (files and play lists).
template <class Media>
class StubMediaSlots : public Media
{
public:
    HRESULT SetName(const wchar_t* name) override { return E_NOTIMPL; }
    HRESULT Play(int64_t execTime) override { return E_NOTIMPL; }
    HRESULT Pause(int64_t execTime) override { return E_NOTIMPL; }
    HRESULT Stop(int64_t execTime) override { return E_NOTIMPL; }
    HRESULT Open(int32_t bAsync) override { return E_NOTIMPL; }
    HRESULT Close() override { return E_NOTIMPL; }
    HRESULT Seek(int64_t llPos, int64_t execTime) override { return E_NOTIMPL; }
    HRESULT GetCurrentPosition(int64_t* position) override { return E_NOTIMPL; }
    HRESULT GetDuration(int64_t* duration) override { return E_NOTIMPL; }
    HRESULT GetPlayStatus(int32_t* state) override { return E_NOTIMPL; }
    HRESULT GetVideoSize(int32_t* width, int32_t* height, int32_t* aspect) override { return E_NOTIMPL; }
    HRESULT GetAudioFormat(int32_t* channels, int32_t* sampleRate, float* bits) override { return E_NOTIMPL; }
    HRESULT SetAudioProperty(AUDIO_PROPERTY property) override { return E_NOTIMPL; }
    HRESULT SetHardwareDecoding(int32_t enable) override { return E_NOTIMPL; }
    HRESULT GetStatistics(BSTR* text) override { return E_NOTIMPL; }
    HRESULT EnableStream(int32_t bVideo, int32_t bAudio) override { return E_NOTIMPL; }
    HRESULT AudioPropChangeByProgram(int32_t value) override { return E_NOTIMPL; }
    HRESULT SetVideoPreviewMode(int32_t mode) override { return E_NOTIMPL; }
    HRESULT GetVideoPreviewMode(int32_t* mode) override { return E_NOTIMPL; }
    HRESULT SetVideoRenderOption(int32_t option) override { return E_NOTIMPL; }
    HRESULT IsLoaded(int32_t* loaded) override { return E_NOTIMPL; }
    HRESULT GetSyncInfo(int64_t* clock, int64_t* position, int32_t* state) override { return E_NOTIMPL; }
    HRESULT SetForceSyncInfo(int64_t clock, int64_t position, int32_t state) override { return E_NOTIMPL; }
    HRESULT GetRenderRate(int32_t* measured, float* nominal) override { return E_NOTIMPL; }
};

template <class Base = IOrvaneFile>
class StubFileSlots : public StubMediaSlots<Base>
{
public:
    HRESULT OpenFile(const wchar_t* path) override { return E_NOTIMPL; }
    HRESULT OpenDevice(int32_t index, const wchar_t* name) override { return E_NOTIMPL; }
    HRESULT OpenMemoryImage(const wchar_t* name, int32_t width, int32_t height, int32_t live, int32_t pushMode) override { return E_NOTIMPL; }
    HRESULT OpenMapImage(const wchar_t* name, const wchar_t* eventName, const wchar_t* mapName, HWND window) override { return E_NOTIMPL; }
    HRESULT OpenScreenCapture(const wchar_t* name, HWND window, const RECT* rect, int32_t fps) override { return E_NOTIMPL; }
    HRESULT OpenScreenCapture2(const wchar_t* name, int32_t monitorIndex, HWND window, const RECT* rect, int32_t fps) override { return E_NOTIMPL; }
    HRESULT OpenSequenceFrames(const wchar_t* name, int32_t fps) override { return E_NOTIMPL; }
    HRESULT GetFullInfo(FILE_INFO* info) override { return E_NOTIMPL; }
    HRESULT SetStream(int32_t videoIndex, int32_t audioIndex) override { return E_NOTIMPL; }
    HRESULT GetStream(int32_t* videoIndex, int32_t* audioIndex) override { return E_NOTIMPL; }
    HRESULT SetRefcount(int32_t value) override { return E_NOTIMPL; }
    HRESULT CheckReady() override { return E_NOTIMPL; }
    HRESULT GetAudioClock(int64_t* ms) override { return E_NOTIMPL; }
    HRESULT GetVideoClock(int64_t* ms) override { return E_NOTIMPL; }
    HRESULT SetKeepOpen(int32_t keep) override { return E_NOTIMPL; }
    HRESULT SetRealThumbnailSize(int32_t width, int32_t height) override { return E_NOTIMPL; }
    HRESULT EnableRealThumbnail(int32_t enable) override { return E_NOTIMPL; }
    HRESULT GetRealThumbnail(uint8_t* buffer, int32_t size) override { return E_NOTIMPL; }
    HRESULT SetVideoPreviewPicPath(const wchar_t* path) override { return E_NOTIMPL; }
    HRESULT OpenSpoutImage(const wchar_t* name) override { return E_NOTIMPL; }
    HRESULT OpenVelmarSpout(const wchar_t* name) override { return E_NOTIMPL; }
    HRESULT SetSourceTag(const wchar_t* tag) override { return E_NOTIMPL; }
};

template <class Base = IOrvanePlaylist>
class StubPlaylistSlots : public StubMediaSlots<Base>
{
public:
    HRESULT AddFile(IOrvaneFile* file, int32_t* index) override { return E_NOTIMPL; }
    HRESULT InsertFile(IOrvaneFile* file, const PLAY_PROPERTY* property, int32_t* index) override { return E_NOTIMPL; }
    HRESULT AddFilePath(const wchar_t* path, const PLAY_PROPERTY* property, int32_t* index, IOrvaneFile** file) override { return E_NOTIMPL; }
    HRESULT AddMultiFilePathWithPlayProperty(const wchar_t** paths, const PLAY_PROPERTY* properties, int32_t previewMode, const wchar_t** picturePaths, int32_t* keys, IOrvaneFile** files, int32_t count) override { return E_NOTIMPL; }
    HRESULT SetFilePlayProperty(int32_t index, const PLAY_PROPERTY* property) override { return E_NOTIMPL; }
    HRESULT SetFileSwitchEffect(int32_t index, const wchar_t* name, int32_t bEffectIn, int32_t duration, IOrvaneEffectInstance** effect) override { return E_NOTIMPL; }
    HRESULT SetFileSwitchEffectRandom(int32_t index, int32_t bEffectIn, int32_t duration) override { return E_NOTIMPL; }
    HRESULT SetFileSwitchEffectFade(int32_t index, int32_t bEffectIn, int32_t duration) override { return E_NOTIMPL; }
    HRESULT RemoveFile(int32_t index) override { return E_NOTIMPL; }
    HRESULT GetFileCount(int32_t* count) override { return E_NOTIMPL; }
    HRESULT GetFile(int32_t index, IOrvaneFile** file) override { return E_NOTIMPL; }
    HRESULT SwitchPlayFile(int32_t index) override { return E_NOTIMPL; }
    HRESULT SeekPlayFile(int32_t index, int64_t llPos) override { return E_NOTIMPL; }
    HRESULT GetCurrentIndex(int32_t* index) override { return E_NOTIMPL; }
    HRESULT Clear() override { return E_NOTIMPL; }
    HRESULT GetFilePosition(int32_t index, int64_t* position) override { return E_NOTIMPL; }
    HRESULT BindAudioDevice(int32_t device, const float* weights) override { return E_NOTIMPL; }
    HRESULT CancelBindAudioDevice() override { return E_NOTIMPL; }
    HRESULT ReplaceFile(const wchar_t* newPath, const wchar_t* oldPath) override { return E_NOTIMPL; }
    HRESULT SetVideoPreviewPicPath(IOrvaneFile* file, const wchar_t* path) override { return E_NOTIMPL; }
    HRESULT GetFilePlayProperty(int32_t index, PLAY_PROPERTY* property) override { return E_NOTIMPL; }
    HRESULT Reserved48() override { return E_NOTIMPL; }
    HRESULT SetOwnerThread(uint32_t threadId) override { return E_NOTIMPL; }
    HRESULT GetAudioProperty(int32_t* property) override { return E_NOTIMPL; }
    HRESULT GetName(BSTR* name) override { return E_NOTIMPL; }
    HRESULT Reserved52() override { return E_NOTIMPL; }
};

} // namespace OvTest

#pragma GCC diagnostic pop
