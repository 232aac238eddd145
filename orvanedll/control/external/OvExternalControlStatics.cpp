// Start-up of external control: its settings exist from the global
// initialiser on, and the window's external-input step registers the MIDI,
// LTC, OSC and Art-Net inputs with the invoker (the MIDI input opens every
// port, the LTC input the chosen sound-card input when time code comes by
// LTC), opens those switched on, makes the MIDI output and starts the MIDI
// time-code sender's thread, and reads the OSC, DMX and MIDI bindings from
// their files; the MIDI bindings light their pads from then on. The
// time-code settings page lists and opens the MIDI ports of these devices.
#include "control/external/OvAudioIn.h"
#include "control/external/OvDmx.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OvExternalControlSettings.h"
#include "control/external/OvLtcInputList.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvMidiPortList.h"
#include "control/external/OvMidiTimeCodeSender.h"
#include "control/external/OvMtcDecoder.h"
#include "control/external/OvOsc.h"
#include "control/external/OvOscManager.h"
#include "control/external/OvPreplanGroupFollower.h"

#include "project/OvGlobalInitializer.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvWindowServices.h"
#include "ui/settings/OvMidiInList.h"
#include "ui/settings/OvMidiOutList.h"

#include "ovconfig/OvConfiger.h"

namespace {

void startMidiOutput()
{
    OvMidiOut *midiOut = OvMidiOut::instance();
    static OvMidiPortList<OvMidiOutList> midiOutputs(midiOut, true);
    OvMidiOutList::install(&midiOutputs);
    OvMidiTimeCodeSender::instance()->startThread();
}

void startExternalInputs()
{
    OvExternalControlSettings::registerIn(OvConfiger::instance());
    OvExternalControlInvoker *invoker = OvExternalControlInvoker::instance();
    OvMtcDecoder::registerMetaTypes();
    OvMidiIn *midiIn = OvMidiIn::instance();
    invoker->addDevice(midiIn);
    static OvMidiPortList<OvMidiInList> midiInputs(midiIn, false);
    OvMidiInList::install(&midiInputs);
    // The LTC input before OSC; the settings page lists and opens its inputs.
    OvAudioIn *ltc = OvAudioIn::instance();
    invoker->addDevice(ltc);
    static OvLtcInputList ltcInputs(ltc);
    OvAudioInList::install(&ltcInputs);
    OvOsc *osc = OvOsc::instance();
    invoker->addDevice(osc);
    osc->followSettings();
    startMidiOutput();
    OvOscManager::instance()->readConfig();
    OvPreplanGroupFollower::instance();
    OvDmx *dmx = OvDmx::instance();
    invoker->addDevice(dmx);
    dmx->followSettings();
    OvDmxManager::instance()->readConfig();
    OvMidiExtrnalControlManager::instance();
}

const bool registered = [] {
    OvGlobalInitializer::instance()->addInitializer(
        [] { OvExternalControlSettings::registerIn(OvConfiger::instance()); });
    OvWindowServices::shared().startExternalInputs = startExternalInputs;
    OrvaneDllProvider::midiTimeCodeSenderAccessor = [] { return OvMidiTimeCodeSender::instance(); };
    return true;
}();

} // namespace
