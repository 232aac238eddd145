#include "control/external/OvAudioSampleSource.h"

#include "control/external/OvQtAudioSampleSources.h"

#include <atomic>

namespace {
std::atomic<OvAudioSampleSources *> &installedSources()
{
    static std::atomic<OvAudioSampleSources *> installed{nullptr};
    return installed;
}
} // namespace

OvAudioSampleSources *OvAudioSampleSources::shared()
{
    static OvQtAudioSampleSources machine;
    OvAudioSampleSources *installed = installedSources().load();
    return installed ? installed : &machine;
}

void OvAudioSampleSources::install(OvAudioSampleSources *sources)
{
    installedSources().store(sources);
}
