#include "shell/OvShellCommands.h"

#include "shell/OvLogCategories.h"
#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"

namespace {
const int sysSettingType = 6;
const int mouseHiddenType = 17;

bool runByType(int typeId, const QVariant &argument)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("_key0"), argument);
    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, pack);
    if (!command) {
        qCWarning(orvaneCategory) << "Command type" << typeId << "is not registered in this process";
        return false;
    }
    return OvCMD::executeCommand(command).executed;
}
}

bool OvShellCommands::runSysSetting(const QVariantMap &settings)
{
    return runByType(sysSettingType, settings);
}

bool OvShellCommands::runMouseHidden(bool hidden)
{
    return runByType(mouseHiddenType, hidden);
}
