#include "playback/PlaybackRegistration.h"

#include "engine/OvMediaRenderFactory.h"
#include "engine/PlayerCoreLog.h"
#include "playback/CAudioMixer.h"
#include "playback/CAudioVolume.h"
#include "playback/CFileRender.h"
#include "playback/CPlaylist.h"

void RegisterPlaybackParts()
{
    OvMediaRenderFactory& factory = OvMediaRenderFactory::instance();
    factory.createFile = [](const OvMediaRenderConfig& config) -> IOrvaneFile* { return new CFileRender(config); };
    factory.createPlaylist = [](const OvMediaRenderConfig& config) -> IOrvanePlaylist* {
        return new CPlaylist(config);
    };
    factory.createAudioMixer = []() -> CAudioMixer* {
        auto* mixer = new CAudioMixer();
        if (!mixer->Open()) {
            PlayerCoreLog::errorLog("The audio mixer could not be started; files play without sound");
            mixer->Close();
            mixer->Release();
            return nullptr;
        }
        mixer->Play();
        return mixer;
    };
    factory.closeAudioMixer = [](CAudioMixer* mixer) {
        mixer->Close();
        mixer->Release();
    };
    factory.audioMixerInterface = [](CAudioMixer* mixer) -> IOrvaneAudioMixer* { return mixer; };
    factory.startMixerEncode = [](CAudioMixer* mixer, int32_t type, int64_t lengthMs) {
        mixer->StartEncode(type, lengthMs);
    };
    factory.endMixerEncode = [](CAudioMixer* mixer, int32_t type) { mixer->EndEncode(type); };
    factory.createSystemVolume = []() -> std::function<bool(int32_t, int32_t)> {
        auto volume = std::make_shared<CAudioVolume>(100);
        return [volume](int32_t kind, int32_t value) { return volume->SetLineVolume(kind, value); };
    };
}
