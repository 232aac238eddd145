#include "network/OvSyncPointRequests.h"

#include "network/OvInnerPointer.h"
#include "shell/OvLogCategories.h"

#include <cmath>

namespace {

bool readPoint(const OvDataPack &pack, QString &name, double &progress)
{
    if (!pack.isValid())
        return false;
    const QVariant nameValue = pack.value(OvDataPack::positionalKey(0));
    const QVariant progressValue = pack.value(OvDataPack::positionalKey(1));
    if (nameValue.userType() != QMetaType::QString || !progressValue.isValid())
        return false;
    bool number = false;
    const double read = progressValue.toDouble(&number);
    const QString text = nameValue.toString();
    if (!number || !std::isfinite(read) || text.size() > OvSyncPointRequests::maxNameLength)
        return false;
    name = text;
    progress = read;
    return true;
}

} // namespace

OvDataPack OvSyncPointRequests::progressPack(const QString &name, double progress)
{
    OvDataPack pack;
    pack.setValue(OvDataPack::positionalKey(0), name);
    pack.setValue(OvDataPack::positionalKey(1), progress);
    return pack;
}

OvDataPack OvSyncPointRequests::reachedPack(const QString &name, double progress, const QVariant &result)
{
    OvDataPack pack = progressPack(name, progress);
    pack.setValue(OvDataPack::positionalKey(2), result);
    return pack;
}

bool OvSyncPointRequests::readProgress(const OvDataPack &pack, QString &name, double &progress)
{
    return readPoint(pack, name, progress);
}

bool OvSyncPointRequests::readReached(const OvDataPack &pack, QString &name, double &progress, QVariant &result)
{
    QString readName;
    double readProgress = 0.0;
    if (!readPoint(pack, readName, readProgress))
        return false;
    name = readName;
    progress = readProgress;
    result = pack.value(OvDataPack::positionalKey(2));
    return true;
}

bool OvSyncPointRequests::isSyncRequest(int type)
{
    return type == OvInnerPointer::BreakRequest || type == OvInnerPointer::ReachedRequest
           || type == OvInnerPointer::ProgressRequest;
}

bool OvSyncPointRequests::handle(OvInnerPointer &pointer, const QString &key, bool proven, int type,
                                 const OvDataPack &pack)
{
    if (!isSyncRequest(type))
        return false;
    if (!proven) {
        qCWarning(sdNetWorkCategory()).noquote()
            << key << "[Request-Recv]" << " 消息类型:" << type << " 描述: refused, the connection did not prove the station secret";
        return false;
    }
    // Both sides may break at once: each side processes the break once.
    if (pointer.inBreak(key))
        return false;
    QString name;
    double progress = 0.0;
    QVariant result;
    switch (type) {
    case OvInnerPointer::BreakRequest:
        pointer.breakConnection(key);
        return true;
    case OvInnerPointer::ProgressRequest:
        if (!readProgress(pack, name, progress))
            break;
        pointer.updateConnection(key, name, progress);
        return true;
    case OvInnerPointer::ReachedRequest:
        if (!readReached(pack, name, progress, result))
            break;
        // Only the station this one reports to announces points to it.
        if (key != pointer.upper()) {
            qCInfo(sdNetWorkCategory()).noquote() << key << "[Request-Recv]" << " 消息类型:" << type
                                                  << " 描述: ignored, the sender is not the station reported to";
            return false;
        }
        qCDebug(sdNetWorkCategory()).noquote() << "收到进度达成:" << key << result.toString();
        pointer.wakeDone(name, progress, result);
        return true;
    default:
        break;
    }
    qCWarning(sdNetWorkCategory()).noquote() << key << "[Request-Recv]" << " 消息类型:" << type
                                             << " 描述: unreadable sync point";
    return false;
}
