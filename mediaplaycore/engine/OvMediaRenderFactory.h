#pragma once
// Registration table through which the media playback and output parts plug
// their objects into the engine root. An entry that is not registered makes
// the matching create operation answer E_NOTIMPL.
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneAudioMixer.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IOutputManager.h"
#include "interfaces/IOrvanePlaylist.h"

#include <functional>
#include <memory>
#include <mutex>

class CAudioMixer;
class CRenderTargetCapture;
struct IVideoPlayerCallback;

// How a play list asks the engine for its member files and hands them back.
// The engine cuts the link when it goes away; later calls answer E_FAIL.
class OvMediaFileLink {
public:
    using CreateFn = std::function<HRESULT(IOrvaneFile**)>;
    using RemoveFn = std::function<HRESULT(IOrvaneFile*)>;

    OvMediaFileLink(CreateFn create, RemoveFn remove);
    // A new file with one reference for the caller, in the engine's media list.
    HRESULT CreateFile(IOrvaneFile** file);
    // Drops the file from the engine's media list.
    HRESULT RemoveFile(IOrvaneFile* file);
    void Sever();

private:
    std::mutex m_lock;
    CreateFn m_create;
    RemoveFn m_remove;
};

// What the engine hands every media render it creates.
struct OvMediaRenderConfig {
    uint32_t renderThreadId = 0;
    std::shared_ptr<IVideoRender> renderer;
    CAudioMixer* audioMixer = nullptr;
    int32_t hardwareDecoding = 0;
    RenderObjectId audioPicture = 0;
    RenderObjectId watermarkPicture = 0;
    RenderObjectId failurePicture = 0;
    IVideoPlayerCallback* callback = nullptr;
    std::shared_ptr<OvMediaFileLink> files;  // play lists only
};

struct OvMediaRenderFactory {
    // New objects carry one reference, which goes to the caller.
    std::function<IOrvaneFile*(const OvMediaRenderConfig&)> createFile;
    std::function<IOrvanePlaylist*(const OvMediaRenderConfig&)> createPlaylist;
    // Encoding outputs take their sound from the engine's mixer (may be null).
    std::function<IOrvaneOutput*(std::shared_ptr<IVideoRender>, CAudioMixer*)> createOutput;
    // NDI and Spout outputs get the capture object that feeds them.
    std::function<IOrvaneOutput*(CRenderTargetCapture*)> createNdiOutput;
    std::function<IOrvaneOutput*(CRenderTargetCapture*)> createSpoutOutput;
    std::function<void(IOrvaneOutput*)> detachCapture;
    // The LED row sender: a function that sends one RGB picture (pixels, width, height).
    std::function<std::function<void(const uint8_t*, int32_t, int32_t)>()> createLedRowSender;
    // The preview-stream manager for pictures of (width, height), initialised; null on failure.
    std::function<std::unique_ptr<IOutputManager>(int32_t width, int32_t height)> createPreviewManager;
    // The engine's audio mixer: createAudioMixer answers one that is open and
    // playing, or null; closeAudioMixer closes it and drops the engine's reference.
    std::function<CAudioMixer*()> createAudioMixer;
    std::function<void(CAudioMixer*)> closeAudioMixer;
    std::function<IOrvaneAudioMixer*(CAudioMixer*)> audioMixerInterface;
    // The mixer's side of an engine encode: (mixer, encode type, length in ms), and its end.
    std::function<void(CAudioMixer*, int32_t, int64_t)> startMixerEncode;
    std::function<void(CAudioMixer*, int32_t)> endMixerEncode;
    // The player object's system mixer volume: (line kind, percent) -> success.
    std::function<std::function<bool(int32_t, int32_t)>()> createSystemVolume;

    static OvMediaRenderFactory& instance();
};
