#include "control/external/OvExternalControlDevice.h"

#include "shell/OvShellMessageIds.h"

#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QTimerEvent>

namespace {
const bool typesRegistered = [] {
    qRegisterMetaType<ECD_Type>("ECD_Type");
    qRegisterMetaType<ECD_ID>("ECD_ID");
    return true;
}();
}

OvExternalControlDevice::OvExternalControlDevice(ECD_Type type, QObject *parent) : QObject(parent), m_type(type)
{
    (void)typesRegistered;
}

void OvExternalControlDevice::emitControlAction(OvExternalControlDevice *device, ECD_Type type, const ECD_ID &id,
                                                const QString &key, int value, const QByteArray &oriData)
{
    if (lcOrvane().isDebugEnabled()) {
        qCDebug(lcOrvane).nospace() << "OvExternalControlDevice::emitControlAction -> type: " << int(type)
                                    << " id:" << id << " key:" << key.toLocal8Bit().constData()
                                    << " value:" << value << " oriData:" << oriData.toHex().constData();
    }
    emit device->controlAction(type, id, key, value, oriData);
}

void OvExternalControlDevice::timerEvent(QTimerEvent *)
{
    enumerate();
}

bool OvExternalControlDevice::fail(const QString &error)
{
    m_lastError = error;
    qCWarning(lcOrvane).noquote() << error;
    // The operator sees why an input does not listen.
    OvMsgEngine::instance()->sendMessage(OvShellMsg::StatusText, error, true);
    return false;
}

bool OvExternalControlDevice::portIndex(const ECD_ID &id, const QString &where, int *index)
{
    if (id.isNull())
        return fail(where + QStringLiteral(": ECD_ID is null!"));
    bool isInt = false;
    *index = id.toInt(&isInt);
    if (!isInt)
        return fail(where + QStringLiteral(": ECD_ID is not int type!"));
    return true;
}
