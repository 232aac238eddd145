#include "commands/ProgramFileBatchReplaceNewCore.h"

#include "commands/OvCoreRenewal.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStationWaits.h"

#include "command/OvCommandFactory.h"

#include <QVector>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<BatchReplaceNewCore> batchReplaceNewCoreRegistration(BatchReplaceNewCore::typeId);
}

BatchReplaceNewCore::BatchReplaceNewCore(const QStringList &fileGuids) : m_fileGuids(fileGuids)
{
    argWriter().textList(m_fileGuids);
}

BatchReplaceNewCore::BatchReplaceNewCore(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuids = reader.textList();
    takeReadResult(reader);
}

void BatchReplaceNewCore::redo()
{
    QVector<OvCoreRenewal> renewed;
    QString programGuid;
    for (const QString &guid : m_fileGuids) {
        OvProgramSingleFile *file = OvCoreRenewal::find(guid);
        if (!file)
            return;
        programGuid = file->program() ? file->program()->guid() : QString();
        OvCoreRenewal noted;
        if (OvCoreRenewal::renew(file, noted))
            renewed.append(noted);
    }
    if (m_fileGuids.isEmpty())
        if (OvProgramItem *preedit = preeditProgram())
            programGuid = preedit->guid();
    if (!programGuid.isEmpty())
        OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, {programGuid}, loadWaitMs,
                                 QStringLiteral("BatchReplaceNewCore"));
    for (const OvCoreRenewal &noted : renewed)
        OvCoreRenewal::restore(noted);
}

} // namespace CmdImpl::ProgramFile
