// The product's background-audio list: made once the application object
// stands, installed where the audio-play commands reach it and as the
// project's "AudioPlay" part, and ended as the application ends.
#include "features/audio/play/OvCoreAudioPlayManager.h"

#include "project/OvProjectParts.h"
#include "shell/OvStartupHooks.h"

namespace AudioPlayInstallation {

void installProjectPart()
{
    OvProjectParts::Part part;
    part.pack = [] { return OvCoreAudioPlayManager::instance()->pack(); };
    part.load = [](const OvDataPack &child, bool) { OvCoreAudioPlayManager::instance()->unpack(child); };
    part.clear = [] { OvCoreAudioPlayManager::instance()->clear(); };
    part.start = [](const OvDataPack &templateChild) {
        OvCoreAudioPlayManager *manager = OvCoreAudioPlayManager::instance();
        if (templateChild.name() == QLatin1String("AudioPlay"))
            manager->unpack(templateChild);
        else
            manager->clear();
    };
    OvProjectParts::shared().install(QStringLiteral("AudioPlay"), part);
}

const bool installHook = applicationReadyHooks().add(OvApplicationReady::AudioPlay, [] {
    OvCoreAudioPlayManager::instance();
    installProjectPart();
});

const bool releaseHook = applicationExitHooks().add(OvApplicationExit::AudioPlay, [] {
    OvProjectParts::shared().install(QStringLiteral("AudioPlay"), {});
    OvCoreAudioPlayManager::release();
});

} // namespace AudioPlayInstallation
