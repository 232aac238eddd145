#include "control/external/OvExternalControlInvoker.h"

#include "control/external/OvDmxChannelDiffer.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvOscManager.h"

#include "commands/OvTimeCodeManager.h"

#include "logging/OvLogging.h"

void OvExternalControlInvoker::addDevice(OvExternalControlDevice *device)
{
    if (!device)
        return;
    for (const QPointer<OvExternalControlDevice> &known : m_devices) {
        if (known == device) {
            qCDebug(lcOrvane) << "OvExternalControlMapper::addDevice: dev is exist!";
            return;
        }
    }
    connect(device, &OvExternalControlDevice::controlAction, this, &OvExternalControlInvoker::onControlAction);
    connect(device, &OvExternalControlDevice::timecodeAction, this, &OvExternalControlInvoker::onTimecodeAction);
    m_devices.append(device);
}

void OvExternalControlInvoker::onControlAction(ECD_Type type, ECD_ID id, QString key, int, QByteArray oriData)
{
    if (oriData.isEmpty())
        return;
    if (type == ECD_Osc)
        OvOscManager::instance()->invoke(oriData, key);
    else if (type == ECD_Dmx)
        OvDmxChannelDiffer::instance()->take(id.toInt(), oriData, key);
    else if (type == ECD_MidiIn)
        takeMidi(oriData);
}

void OvExternalControlInvoker::onTimecodeAction(ECD_Type type, ECD_ID, int msgType, int fpsType, uchar hour, uchar min,
                                                uchar sec, uchar frame)
{
    if (type == ECD_MidiIn)
        OvTimeCodeManager::instance()->onMtcTimeCode(msgType, fpsType, hour, min, sec, frame);
    else if (type == ECD_LtcIn)
        OvTimeCodeManager::instance()->onLtcTimeCode(msgType, fpsType, hour, min, sec, frame);
}

void OvExternalControlInvoker::takeMidi(const QByteArray &message)
{
    // The mapping editor learns from the same messages the bindings run.
    OvMidiExtrnalControlManager *bindings = OvMidiExtrnalControlManager::instance();
    bindings->onChannelStudy(message);
    bindings->onChannelInvoke(message);
}
