#include "programs/ProgramCommand.h"

#include "programs/OvProgramItem.h"
#include "programs/ProgramCommandIds.h"
#include "programs/OvProgramLog.h"

#include "command/OvCommandManager.h"

#include <limits>

namespace CmdImpl {

ProgramCommand::ProgramCommand(const QString &programGuid)
{
    args().setValue(ProgramArgs::program, programGuid);
}

bool ProgramCommand::canExecute()
{
    if (program())
        return true;
    qCDebug(lcProgram) << "Command" << type() << "refused: no program" << args().valueText(ProgramArgs::program).left(64);
    return false;
}

void ProgramCommand::executeLocally(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    OvCMD::executeCommand(command);
}

OvProgramItem *ProgramCommand::program() const
{
    const QString guid = args().valueText(ProgramArgs::program);
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramItem>(guid);
}

qint64 ProgramCommand::number(const QString &key) const
{
    return args().value(key).toLongLong();
}

bool ProgramCommand::hasNumber(const QString &key, qint64 lowest, qint64 highest) const
{
    bool ok = false;
    const qint64 value = args().value(key).toLongLong(&ok);
    if (ok && value >= lowest && value <= highest)
        return true;
    if (ok)
        qCDebug(lcProgram) << "Command" << type() << "refused:" << key << "is" << value << "not within" << lowest
                           << "to" << highest;
    else
        qCDebug(lcProgram) << "Command" << type() << "refused:" << key << "is not a number";
    return false;
}

bool ProgramCommand::hasFlag(const QString &key) const
{
    if (args().contains(key) && args().value(key).canConvert<bool>())
        return true;
    qCDebug(lcProgram) << "Command" << type() << "refused:" << key << "is not a flag";
    return false;
}

bool ProgramCommand::hasClock() const
{
    return hasNumber(ProgramArgs::clock, 0, std::numeric_limits<qint64>::max());
}

bool ProgramCommand::hasGuidList(const QString &key, int most) const
{
    const QVariant value = args().value(key);
    const int type = value.userType();
    if (type != QMetaType::QStringList && type != QMetaType::QVariantList) {
        qCDebug(lcProgram) << "Command" << this->type() << "refused:" << key << "is not a list";
        return false;
    }
    const QVariantList items = value.toList();
    if (items.size() > most) {
        qCDebug(lcProgram) << "Command" << this->type() << "refused:" << key << "names" << items.size()
                           << "items, more than" << most;
        return false;
    }
    for (const QVariant &item : items) {
        if (item.userType() != QMetaType::QString) {
            qCDebug(lcProgram) << "Command" << this->type() << "refused:" << key << "holds a value that is not a name";
            return false;
        }
    }
    return true;
}

} // namespace CmdImpl
