// Start-up of external control: its settings exist from the global
// initialiser on, and the window's external-input step registers the LTC,
// OSC and Art-Net inputs with the invoker (the LTC input opens the chosen
// sound-card input when time code comes by LTC), opens those switched on and
// reads the OSC and DMX bindings from their files.
#include "control/external/OvAudioIn.h"
#include "control/external/OvDmx.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OvExternalControlSettings.h"
#include "control/external/OvLtcInputList.h"
#include "control/external/OvMtcDecoder.h"
#include "control/external/OvOsc.h"
#include "control/external/OvOscManager.h"
#include "control/external/OvPreplanGroupFollower.h"

#include "project/OvGlobalInitializer.h"
#include "shell/OvWindowServices.h"

#include "ovconfig/OvConfiger.h"

namespace {

void startExternalInputs()
{
    OvExternalControlSettings::registerIn(OvConfiger::instance());
    OvExternalControlInvoker *invoker = OvExternalControlInvoker::instance();
    OvMtcDecoder::registerMetaTypes();
    // The LTC input before OSC; the settings page lists and opens its inputs.
    OvAudioIn *ltc = OvAudioIn::instance();
    invoker->addDevice(ltc);
    static OvLtcInputList ltcInputs(ltc);
    OvAudioInList::install(&ltcInputs);
    OvOsc *osc = OvOsc::instance();
    invoker->addDevice(osc);
    osc->followSettings();
    OvOscManager::instance()->readConfig();
    OvPreplanGroupFollower::instance();
    OvDmx *dmx = OvDmx::instance();
    invoker->addDevice(dmx);
    dmx->followSettings();
    OvDmxManager::instance()->readConfig();
}

const bool registered = [] {
    OvGlobalInitializer::instance()->addInitializer(
        [] { OvExternalControlSettings::registerIn(OvConfiger::instance()); });
    OvWindowServices::shared().startExternalInputs = startExternalInputs;
    return true;
}();

} // namespace
