#include "control/external/OvExternalControlSettings.h"

#include "control/external/OvDmx.h"
#include "control/external/OvExternalControlNetwork.h"
#include "control/external/OvOsc.h"

#include "ovconfig/OvConfiger.h"

#include <utility>

void OvExternalControlSettings::registerIn(OvConfiger *settings)
{
    const std::pair<QString, QVariant> keys[] = {
        {OvOsc::enableKey, false},
        {OvOsc::portKey, defaultOscPort},
        {OvDmx::enableKey, false},
        {QStringLiteral("DMXNet"), 0},
        {QStringLiteral("DMXSubNet"), 0},
        {QStringLiteral("DMXUniverse"), 0},
        {OvExternalControlNetwork::bindAddressKey, QString()},
        {OvExternalControlNetwork::allowedSendersKey, QString()},
        // Without them set no MIDI channel would pass the input's filter.
        {QStringLiteral("MidiAllChn"), true},
        {QStringLiteral("MidiUsedChn"), 1},
    };
    for (const auto &key : keys)
        if (!settings->isRegistered(key.first))
            settings->registerItem(key.first, key.second);
}
