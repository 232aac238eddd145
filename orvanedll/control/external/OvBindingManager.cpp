#include "control/external/OvBindingManager.h"

#include "control/external/OvBindingFile.h"
#include "control/external/OvBindingGate.h"
#include "control/external/OvExternalControlDatas.h"

#include "logging/OvLogging.h"

OvBindingManager::OvBindingManager(const QString &fileName, const QString &device, const QString &version)
    : m_fileName(fileName), m_device(device), m_version(version)
{
}

void OvBindingManager::toPack(OvDataPack &pack) const
{
    pack.setName(OvBindingFile::packName);
    pack.setValue(QStringLiteral("device"), m_device);
    pack.setValue(QStringLiteral("version"), m_version);
    appendItems(pack);
}

void OvBindingManager::fromPack(const OvDataPack &pack)
{
    if (pack.name() != OvBindingFile::packName || pack.value(QStringLiteral("device")).toString() != m_device
        || pack.value(QStringLiteral("version")).toString() != m_version)
        return;
    for (const OvDataPack &item : pack.children()) {
        bool isNumber = false;
        const int id = item.value(QStringLiteral("invokeID")).toInt(&isNumber);
        if (item.name() == OvBindingFile::itemName && isNumber)
            takeItem(id, item);
    }
}

bool OvBindingManager::writeConfig(const QString &given) const
{
    OvDataPack pack;
    toPack(pack);
    return OvBindingFile::write(path(given), pack);
}

bool OvBindingManager::readConfig(const QString &given)
{
    OvDataPack pack;
    if (!OvBindingFile::read(path(given), m_device, m_version, &pack))
        return false;
    fromPack(pack);
    return true;
}

QString OvBindingManager::path(const QString &given) const
{
    return given.isEmpty() ? OvBindingFile::defaultPath(m_fileName) : given;
}

OvDataPack OvBindingManager::newItem(int id)
{
    OvDataPack item;
    item.setName(OvBindingFile::itemName);
    item.setValue(QStringLiteral("invokeID"), id);
    return item;
}

void OvBindingManager::writeScheme(OvDataPack &item, const Scheme &scheme)
{
    item.setValue(QStringLiteral("action"), scheme.action);
    item.setValue(QStringLiteral("mode"), scheme.mode);
    item.setValue(QStringLiteral("modeSelect"), scheme.modeSelect);
    item.setValue(QStringLiteral("range"), scheme.range);
}

OvBindingManager::Scheme OvBindingManager::readScheme(const OvDataPack &item)
{
    return {item.value(QStringLiteral("action")).toInt(), item.value(QStringLiteral("mode")).toInt(),
            item.value(QStringLiteral("modeSelect")).toBool(), item.value(QStringLiteral("range")).toInt()};
}

void OvBindingManager::callSetters(const QList<Call> &calls, const QString &drivenBy)
{
    for (const Call &call : calls) {
        if (!OvBindingGate::modeAllows(call.mode) || m_unlock.isBusy())
            continue;
        const OvExternalControlDatas::Setter setter = OvExternalControlDatas::instance()->setter(call.id);
        if (!setter || !call.value)
            continue;
        if (OvDeferredUnlock::needsPrompt(call.id, *call.value == 0)) {
            m_unlock.schedule();
            continue;
        }
        qCInfo(lcOrvane).noquote() << drivenBy << "->" << call.id << *call.value;
        setter(ExternalControlID(call.id), *call.value);
    }
}
