// Fuzz target: a global-control command a peer station sent (its type id and
// its argument pack in stream form), rebuilt through the command factory and
// run as a received command, as the station network hands it over. The first
// byte picks the command and whether the peer proved the group's secret. Any
// bytes give a command that runs or is refused, never a crash; a refused one
// changed nothing, one that ran had every argument it needs, and the volume
// setting stays within 0..100.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/GlobalCtrlBlackScreenBegin.h"
#include "commands/GlobalCtrlBlackScreenEnd.h"
#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlLock.h"
#include "commands/GlobalCtrlMouseHiddenOnOutScreen.h"
#include "commands/GlobalCtrlPerformanceSetting.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlQuit.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/GlobalCtrlSetW6Mode.h"
#include "commands/GlobalCtrlSetWindowLayout.h"
#include "commands/GlobalCtrlSetWorkMode.h"
#include "commands/GlobalCtrlStop.h"
#include "commands/GlobalCtrlSysSetting.h"

#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace CmdImpl::GlobalCtrl;

constexpr int commandIds[] = {SetMuteId,       SetVolumeId,      BlackScreenBeginId, BlackScreenEndId, LockId,
                              SysSettingId,    PerformanceSettingId, SetWindowLayoutId, QuitId,        SetWorkModeId,
                              SetW6ModeId,     PlayPauseId,      StopId,             MouseHiddenOnOutScreenId};
constexpr uint8_t provenPeer = 0x80;
// Arguments each command needs.
int argumentCount(int typeId)
{
    switch (typeId) {
    case QuitId:
        return 0;
    case SetWorkModeId:
    case SetW6ModeId:
    case StopId:
        return 2;
    case BlackScreenEndId:
    case PlayPauseId:
        return 3;
    default:
        return 1;
    }
}

// Each class made once, so that the linker keeps its registration.
void keepEveryClass()
{
    const OvCMD::CommandPtr classes[] = {
        std::make_shared<SetMute>(false), std::make_shared<SetVolume>(0), std::make_shared<BlackScreenBegin>(false),
        std::make_shared<BlackScreenEnd>(false, 0), std::make_shared<Lock>(false), std::make_shared<SysSetting>(QVariantMap()),
        std::make_shared<PerformanceSetting>(QVariantMap()), std::make_shared<SetWindowLayout>(QString()),
        std::make_shared<Quit>(), std::make_shared<SetWorkMode>(false, false), std::make_shared<SetW6Mode>(false, false),
        std::make_shared<PlayPause>(QString(), false, 0), std::make_shared<Stop>(QString(), 0),
        std::make_shared<MouseHiddenOnOutScreen>(false)};
    for (const OvCMD::CommandPtr &command : classes)
        OvFuzz::require(OvCMD::createCommand(command->type(), command->args()) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    OvFuzz::startQt<QCoreApplication>();
    keepEveryClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0x7f, &typeId, &args))
        return 0;
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("Volume"), 50);
    settings->setConfigValue(QStringLiteral("RT_Locked"), true);

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), ControlEndRole, (data[0] & provenPeer) != 0});
    const bool ran = OvFuzz::runReceived(command);
    if (ran) {
        for (int index = 0; index < argumentCount(typeId); ++index)
            OvFuzz::require(args.contains(OvDataPack::positionalKey(index)));
    } else {
        OvFuzz::require(settings->getConfigInt(QStringLiteral("Volume")) == 50);
    }
    if (typeId == LockId && !(data[0] & provenPeer))
        OvFuzz::require(!ran && settings->getConfigBool(QStringLiteral("RT_Locked")));
    const int volume = settings->getConfigInt(QStringLiteral("Volume"));
    OvFuzz::require(volume >= 0 && volume <= 100);
    QCoreApplication::processEvents();
    return 0;
}
