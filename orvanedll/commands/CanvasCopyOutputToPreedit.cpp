#include "commands/CanvasCopyOutputToPreedit.h"

#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/W6ProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>

namespace CmdImpl::Canvas {

namespace {
const OvCMD::CommandRegistration<CopyOutputToPreedit> copyRegistration(CopyOutputToPreeditId);

OvPrePlanMediaItem *sourcePrePlanOf(const OvProgramItem *program)
{
    const QString guid = program->getProgramInfo().from;
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
}

OvStageItem *stageOf(const QString &guid)
{
    if (OvStageItem *stage = OvStageManager::instance()->stage(guid))
        return stage;
    return OvSafeObject::castGet<OvStageItem>(guid);
}
} // namespace

CopyOutputToPreedit::CopyOutputToPreedit(const QMap<QString, QString> &idMap) : m_idMap(idMap)
{
    OvContentArgWriter(args()).map(idMap);
}

CopyOutputToPreedit::CopyOutputToPreedit(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 1)
{
    OvContentArgReader reader(pack);
    m_idMap = reader.textMap(mostMapEntries);
    m_mapValid = reader.isWhole();
}

bool CopyOutputToPreedit::canExecute()
{
    if (!m_mapValid) {
        qCWarning(lcOrvane).noquote() << "CopyOutputToPreedit from" << originText() << "refused: its id map is malformed";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

void CopyOutputToPreedit::clearPreedit()
{
    OvProgramManager *programs = OvProgramManager::instance();
    for (OvProgramItem *program : programs->preeditStagePrograms()) {
        if (auto *w6 = dynamic_cast<W6ProgramItem *>(program))
            w6->setW6Sync(false);
        if (OvPrePlanMediaItem *source = sourcePrePlanOf(program))
            source->refreshPackedFiles();
    }
    // Taken out of the registry while they are still on their stages (the
    // removal closes each first, so no canvas keeps a program that went): a
    // program only closed would stay listed and pile up in the saved
    // "Programs" pack at every copy.
    programs->removeStagePrograms(stageOf(OvStageItem::preeditGuid));
    programs->removeStagePrograms(stageOf(OvStageItem::w6PreviewGuid));
}

void CopyOutputToPreedit::redo()
{
    sendMessageNow(OutputSwitchBegins, static_cast<void *>(nullptr));
    clearPreedit();
    OvProgramManager *programs = OvProgramManager::instance();
    const QString outputName = QCoreApplication::translate("OvMediaLibraryManager", "实时节目");
    QMap<OvPrePlanMediaItem *, OvPrePlanMediaItem *> copies;
    for (OvProgramItem *output : programs->realStagePrograms()) {
        OvPrePlanMediaItem *source = sourcePrePlanOf(output);
        if (!source) {
            qCInfo(lcOrvane).noquote() << "Output program" << output->getName() << "has no source pre-plan; not copied";
            continue;
        }
        if (!copies.contains(source))
            copies.insert(source, source->clone(m_idMap, nullptr));
        OvPrePlanMediaItem *copy = copies.value(source);
        const bool w6 = output->isW6();
        const OvDataPack programPacks = copy ? copy->prePlanRecord()->programPack : OvDataPack();
        const int index = w6 ? 1 : 0;
        if (!copy || programPacks.childCount() <= index)
            continue;
        OvDataPack pack = programPacks.childAt(index).clone();
        if (output->getName() == outputName)
            pack.setValue(QStringLiteral("name"), QCoreApplication::translate("OvMediaLibraryManager", "预编节目"));
        OvProgramItem *program = programs->createProgram(pack, w6);
        if (!program)
            continue;
        program->setInvokeType(output->invokeType());
        auto *w6Program = dynamic_cast<W6ProgramItem *>(program);
        if (w6Program)
            w6Program->setW6Sync(false);
        if (OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance())
            program->createProgCoreObj(loader->player());
        // The player clock is not shared between stations yet: at once.
        if (output->isProgramPlaying())
            program->play(0);
        else
            program->pause(0);
        program->open(stageOf(w6 ? OvStageItem::w6PreviewGuid : OvStageItem::preeditGuid), true);
        if (w6Program)
            w6Program->setW6Sync(true);
    }
    sendMessageNow(PreeditRefilled);
    sendMessageNow(OutputSwitchEnds);
}

} // namespace CmdImpl::Canvas
