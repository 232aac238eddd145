#include "ui/settings/OvSettingsKeyTable.h"

#include "project/OvGlobalInitializer.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "smalldialogs/OvConnectionPasswords.h"
#include "smalldialogs/OvLockPassword.h"

#include <QSize>

namespace {
constexpr quint32 none = 0;
constexpr quint32 replicas = 4 | 8 | 16;   // backup, slave, display
constexpr quint32 backupOnly = 4;
constexpr quint32 playing = 4 | 8;          // stations that play a project
}

const std::vector<OvSettingsKeyTable::Key> &OvSettingsKeyTable::keys()
{
    static const std::vector<Key> table{
        // General page.
        {"OutputSlogan", QString(), playing},
        {"CachePath", QString(), none},
        {"SwitchEffLen", 1000, playing},
        {"BlackForbidEdit", false, backupOnly},
        {"ReplaceCopyPlayModeEndMode", false, backupOnly},
        {"NoSavePrePlanConfirmationTip", false, backupOnly},
        {"NoUpdatePrePlanConfirmationTip", false, backupOnly},
        {"neverNotifyBatchMakePreplan", false, backupOnly},
        {"AutoCachePreplan", false, none},
        // Decode page ("RenderEngine" belongs to the player binding).
        {"Adapter", 0, none},
        {"AntiAliasingLevel", 1, replicas},
        {"FPSFixed", false, replicas},
        {"FPS", 60, replicas},
        {"SyncFPS", 0, replicas},
        {"YUV", 0, replicas},
        {"HWDecode", true, replicas},
        {"DropFrames", true, replicas},
        {"AdapteFileFPS", false, replicas},
        {"RenderToCenterVein", false, none},
        {"PushStreamAddress", QString(), none},
        // Program page.
        {"EquipmentName", QString(), none},
        {"OrvanePasswordTip", QString(), none},
        {"AutoRun", false, none},
        {"AutoLoadProject", true, none},
        {"RealAutoPlay", false, backupOnly},
        {"ChangeLayout", false, none},
        {"AioDemandWindowAutoShow", false, none},
        {"CouldControlEnable", true, none},
        {"DumpLevel", 1, none},
        {"Unattended", false, none},
        {"ShutDownEnable", false, none},
        {"ShutDownTime", 0, none},
        // Office page.
        {"PPTDefaultResolution", QSize(-1, -1), replicas},
        {"PPTAnimationTechnology", 0, replicas},
        {"PPTImageMode", false, replicas},
        {"OfficeUltraTurning", false, replicas},
        // Backup and cloud pages.
        {"AutoBackup", false, none},
        {"AutoBackupInterval", 5, none},
        {"CloudPlatformAddress", QString(), none},
        {"CloudPlatformSN", QStringLiteral("PlatformSN_NULL"), none},
        {"CloudPlatformMediaRoots", QString(), none},
        {"CloudPlatformPushHosts", QString(), none},
        // Audio page (the sound cards are this station's devices).
        {"AudioMode", 0, playing},
        {"SoundCardData", QByteArray(), none},
        // Time-code page: devices are this station's own.
        {"TimeCodeMode", 0, none},
        {"MTCDeviceName", QString(), none},
        {"LTCDeviceName", QString(), none},
        {"MTCOffset", 0, none},
        {"LTCOffset", 0, none},
        {"MTCOutObj", 2, none},
        {"MTCOutFPS", 1, none},
        {"MTCOutDevs", QString(), none},
        // The outputs above the other windows (Alt+9).
        {"OutputTop", false, none},
    };
    return table;
}

const std::vector<QString> &OvSettingsKeyTable::secretKeys()
{
    // The lock password, the remote-control users (both forms) and the
    // station-network connection passwords.
    static const std::vector<QString> secrets{OvLockPassword::settingKey, OvCloudControlUserList::earlierKey,
                                              OvCloudControlUserList::settingKey,
                                              QLatin1String(OvSealedConnectionPasswords::settingKey()),
                                              QStringLiteral("StationSecret")};
    return secrets;
}

void OvSettingsKeyTable::registerIn(OvConfiger *settings)
{
    for (const Key &key : keys()) {
        const QString name = QLatin1String(key.name);
        if (!settings->isRegistered(name))
            settings->registerItem(name, key.defaultValue, key.roles);
    }
    for (const QString &secret : secretKeys())
        settings->setSecret(secret);
    // One user list: the earlier form is moved into it once.
    OvCloudControlUserList::convertEarlierForm(*settings);
}

namespace {
// The keys exist from the start of the window, before any page or peer
// reads them.
const bool keysRegistered = [] {
    OvGlobalInitializer::instance()->addInitializer([] { OvSettingsKeyTable::registerIn(OvConfiger::instance()); });
    return true;
}();
}
