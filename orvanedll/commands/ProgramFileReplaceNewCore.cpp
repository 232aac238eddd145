#include "commands/ProgramFileReplaceNewCore.h"

#include "commands/OvCoreRenewal.h"

#include "programs/OvProgramSingleFile.h"

#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "logging/OvLogging.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<ReplaceNewCore> replaceNewCoreRegistration(ReplaceNewCore::typeId);
constexpr int openedState = 2;
} // namespace

ReplaceNewCore::ReplaceNewCore(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    takeReadResult(reader);
}

void ReplaceNewCore::redo()
{
    OvProgramSingleFile *file = OvCoreRenewal::find(m_fileGuid);
    if (!file)
        return;
    OvCoreRenewal noted;
    if (OvCoreRenewal::renew(file, noted)) {
        const QString guid = m_fileGuid;
        bool gone = false;
        const int waitMs = OvCoreRenewal::openWait.ms();
        const bool late = InvokerHelper::waitUntil(
            waitMs,
            [&] {
                OvProgramSingleFile *waited = OvCoreRenewal::find(guid);
                gone = !waited;
                return gone || waited->playState() >= openedState;
            },
            QEventLoop::ExcludeUserInputEvents);
        if (gone)
            return;
        if (late)
            qCWarning(lcOrvane) << "ReplaceNewCore: the new core of" << guid << "did not open within"
                                << waitMs << "ms; its settings are restored without it";
        if (OvProgramSingleFile *opened = OvCoreRenewal::find(guid))
            opened->setPlayProperty(noted.property, false);
    }
    OvCoreRenewal::restore(noted);
}

} // namespace CmdImpl::ProgramFile
