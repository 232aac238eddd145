// Sending the programs of the pre-edit stage to the output: the program side.
#include "programs/OvProgramManager.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/W6ProgramItem.h"

#include "media/OvVideoPlayerLoader.h"

#include <QCoreApplication>

namespace {

constexpr int SwitchOut = 2;
constexpr int SwitchIn = 1;

void setDeviceSync(OvProgramItem *program, bool on)
{
    if (auto *w6 = dynamic_cast<W6ProgramItem *>(program); w6 && program->isW6())
        w6->setW6Sync(on);
}

} // namespace

QStringList OvProgramManager::outputPreedit(const QMap<QString, QString> &nameMap)
{
    for (OvProgramItem *program : realStagePrograms()) {
        program->setSwitchFlag(SwitchOut);
        setDeviceSync(program, false);
        if (auto *source = OvSafeObject::castGet<OvProgramSource>(program->getProgramInfo().from))
            source->refreshPackedFiles();
    }
    const QString preeditName = QCoreApplication::translate("OvProgramManager", "预编节目");
    const QString realName = QCoreApplication::translate("OvProgramManager", "实时节目");
    QStringList made;
    QHash<OvProgramSource *, OvProgramSource *> clones;
    for (OvProgramItem *preedit : preeditStagePrograms()) {
        const QString from = preedit->getProgramInfo().from;
        auto *source = OvSafeObject::castGet<OvProgramSource>(from);
        if (!source) {
            qCWarning(lcProgram).noquote() << "Pre-edit program" << preedit->getName()
                                           << "is not sent out: its pre-plan" << from << "is gone";
            continue;
        }
        OvProgramSource *clone = clones.value(source);
        if (!clone) {
            clone = source->cloneProgramSource(nameMap);
            if (!clone) {
                qCWarning(lcProgram).noquote() << "Pre-edit program" << preedit->getName()
                                               << "is not sent out: its pre-plan could not be copied";
                continue;
            }
            clones.insert(source, clone);
        }
        const bool w6 = preedit->isW6();
        // A shared handle: renaming it renames the clone's own program.
        OvDataPack pack = clone->programPackFor(w6);
        if (!pack.isValid()) {
            qCWarning(lcProgram).noquote() << "Pre-edit program" << preedit->getName()
                                           << "is not sent out: the copy of its pre-plan has no"
                                           << (w6 ? "W6 program" : "program");
            continue;
        }
        if (preedit->getName() == preeditName)
            pack.setValue(QStringLiteral("name"), realName);
        OvProgramItem *program = createProgram(pack, w6);
        if (!program)
            continue;
        program->setInvokeType(preedit->invokeType());
        OvStageItem *target = OvStages::shared()->stage(w6 ? OvStageItem::w6RealGuid : OvStageItem::realOutputGuid);
        setDeviceSync(program, false);
        program->createProgCoreObj(OvVideoPlayerLoader::instance()->player());
        if (program->isClockSync())
            program->seek(preedit->getProgress(), OvVideoPlayerLoader::instance()->queryRenderStat(0));
        program->open(target, false);
        program->setSwitchFlag(SwitchIn);
        made.append(program->safeId());
    }
    return made;
}
