#include "commands/GlobalCtrlSysSetting.h"

#include "commands/GlobalCtrlIds.h"
#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

#include <QAssociativeIterable>

namespace CmdImpl::GlobalCtrl {

namespace {
const QString settingsKey = QStringLiteral("_key0");
const OvCMD::CommandRegistration<SysSetting> sysSettingRegistration(SysSettingId);
}

SysSetting::SysSetting(const QVariantMap &settings) : m_settings(settings)
{
    args().setValue(settingsKey, settings);
}

SysSetting::SysSetting(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1), m_settings(settingsFromPack(pack))
{
}

QVariantMap SysSetting::settingsFromPack(const OvDataPack &pack)
{
    const QVariant value = pack.isValid() ? pack.value(settingsKey) : QVariant();
    if (!value.canConvert<QVariantMap>())
        return {};
    QVariantMap settings;
    QAssociativeIterable entries = value.value<QAssociativeIterable>();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        settings.insert(it.key().toString(), it.value());
    return settings;
}

int SysSetting::type() const
{
    return SysSettingId;
}

bool SysSetting::appliesHere(const QString &key) const
{
    if (isLocalExecution())
        return true;
    OvConfiger *store = OvConfiger::instance();
    if (store->isSecret(key)) {
        qCWarning(lcOrvane).noquote() << "Setting" << key << "from" << originText() << "refused: secrets are not taken from peers";
        return false;
    }
    return (store->syncRoles(key) & quint32(localRole())) != 0;
}

void SysSetting::redo()
{
    m_written.clear();
    if (m_settings.isEmpty())
        return;
    OvConfiger *store = OvConfiger::instance();
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        if (!appliesHere(it.key()))
            continue;
        m_written.append(it.key());
        store->setConfigValue(it.key(), it.value());
    }
    postMessage(SettingsChangedMessage, m_written);
}

} // namespace CmdImpl::GlobalCtrl
