#include "commands/GlobalCtrlPerformanceSetting.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "command/OvCommandFactory.h"
#include "command/OvStationNetwork.h"
#include "logging/OvLogging.h"
#include "media/OvVideoPlayerLoader.h"
#include "ovconfig/OvConfiger.h"

#include <QHostAddress>

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<PerformanceSetting> performanceRegistration(PerformanceSettingId);
const QString drawLineKey = QStringLiteral("RT_DrawLine");
const QString monitorKey = QStringLiteral("RT_SysMonitor");
const QString monitorAddressKey = QStringLiteral("PerformConnent");
// The number of recognised keys whose effects reach the player core or the bus.
constexpr int effectKeyCount = 8;
} // namespace

PerformanceSetting::PerformanceSetting(const QVariantMap &settings) : m_settings(settings)
{
    setArg(0, settings);
}

PerformanceSetting::PerformanceSetting(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 1), m_settings(SysSetting::settingsFromPack(pack))
{
}

int PerformanceSetting::type() const
{
    return PerformanceSettingId;
}

const QStringList &PerformanceSetting::recognisedKeys()
{
    static const QStringList keys{
        drawLineKey,
        QStringLiteral("CoreClockType"),
        QStringLiteral("RT_CoreWriteLog"),
        QStringLiteral("RT_EnDecode"),
        QStringLiteral("RT_EnRender"),
        QStringLiteral("RT_ClockSys"),
        QStringLiteral("RT_ClockSysManual"),
        monitorKey,
        // Written only.
        monitorAddressKey,
        QStringLiteral("RT_CorrectClock"),
    };
    return keys;
}

bool PerformanceSetting::isAllowedMonitorAddress(const QString &address)
{
    if (address.isEmpty())
        return true;
    const QHostAddress host(address);
    if (host.isNull())
        return false;
    if (host.isLoopback())
        return true;
    const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    const QString canonical = host.toString();
    return canonical == network->localAddress() || network->knowsStationAddress(canonical);
}

bool PerformanceSetting::canExecute()
{
    if (fromPeer() && !Lock::trustedController(origin())) {
        qCWarning(lcOrvane).noquote() << "PerformanceSetting from" << originText()
                            << "refused: only a proven control end or master may change the performance switches";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

QVariantMap PerformanceSetting::acceptedSettings() const
{
    QVariantMap accepted;
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it) {
        if (recognisedKeys().contains(it.key()))
            accepted.insert(it.key(), it.value());
        else
            qCWarning(lcOrvane).noquote() << "PerformanceSetting from" << originText() << "ignores the unknown key" << it.key();
    }
    const QString address = accepted.value(monitorAddressKey).toString();
    if (!isAllowedMonitorAddress(address)) {
        qCWarning(lcOrvane).noquote() << "PerformanceSetting from" << originText() << "refuses the monitoring address" << address
                            << ": it is neither this machine nor a station of the group";
        accepted.remove(monitorAddressKey);
        accepted.remove(monitorKey);
    }
    return accepted;
}

void PerformanceSetting::redo()
{
    const QVariantMap accepted = acceptedSettings();
    OvConfiger *store = OvConfiger::instance();
    for (auto it = accepted.cbegin(); it != accepted.cend(); ++it)
        store->setConfigValue(it.key(), it.value());
    for (int index = 0; index < effectKeyCount; ++index) {
        const QString &key = recognisedKeys().at(index);
        if (accepted.contains(key))
            applyToPlayer(key, accepted.value(key), accepted);
    }
}

void PerformanceSetting::applyToPlayer(const QString &key, const QVariant &value, const QVariantMap &accepted) const
{
    if (key == drawLineKey) {
        postMessage(SettingsChangedMessage, QStringList{drawLineKey});
        return;
    }
    // Asked for anew each time: the binding may have replaced its player.
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    if (!player) {
        qCInfo(lcOrvane) << "PerformanceSetting:" << key << "written, but there is no player core to apply it to";
        return;
    }
    if (key == QLatin1String("CoreClockType")) {
        player->SetClockSource(value.toInt() == 0 ? 1 : 0);
    } else if (key == QLatin1String("RT_CoreWriteLog")) {
        player->SetCoreWriteLog(value.toBool());
    } else if (key == QLatin1String("RT_EnDecode")) {
        player->EnableDecode(value.toBool());
    } else if (key == QLatin1String("RT_EnRender")) {
        player->EnableRender(value.toBool());
    } else if (key == QLatin1String("RT_ClockSys")) {
        if (localRole() != MasterRole)
            return;
        const QByteArray address = OvCMD::OvStationNetwork::current()->localAddress().toUtf8();
        player->SetClockRunMode(0, address.constData(), value.toBool() ? clockSyncMasterPort : clockSyncOffPort);
    } else if (key == QLatin1String("RT_ClockSysManual")) {
        player->SetClockSysManual(value.toInt());
    } else if (key == monitorKey) {
        const QByteArray address = accepted.value(monitorAddressKey).toString().toUtf8();
        player->SetPerformConnect(address.constData(), monitorPort);
        player->EnableSysMonitor(value.toBool());
    }
}

} // namespace CmdImpl::GlobalCtrl
