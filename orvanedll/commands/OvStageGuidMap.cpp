#include "commands/OvStageGuidMap.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"

#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

namespace OvStageGuidMap {

namespace {

const QString noClone = QStringLiteral("{nullptr_guid}");

void enter(QMap<QString, QString> &map, const QString &old)
{
    if (!old.isEmpty() && old != noClone && !map.contains(old))
        map.insert(old, createGuid());
}

QString sourcePreplanOf(const OvProgramItem *program)
{
    const QString source = program->getProgramInfo().from;
    return !source.isEmpty() && OvSafeObject::castGet<OvPrePlanMediaItem>(source) ? source : QString();
}

void enterProgram(QMap<QString, QString> &map, const OvProgramItem *program)
{
    enter(map, program->guid());
    for (const auto &layer : program->getLayers()) {
        enter(map, layer->guid());
        for (const auto &file : layer->fileList()) {
            enter(map, file->guid());
            enter(map, file->cloneID());
        }
        for (OvControlItem *control : layer->controlItems())
            enter(map, control->guid());
    }
}

} // namespace

void collectPreeditGuidMap(const QStringList &newGuids, QMap<QString, QString> &map)
{
    OvProgramManager *programs = OvProgramManager::instance();
    for (OvProgramItem *program : programs->preeditStagePrograms()) {
        const QString source = sourcePreplanOf(program);
        if (!source.isEmpty())
            map.insert(source, newGuids.isEmpty() ? createGuid() : newGuids.first());
        enterProgram(map, program);
    }
}

void collectOutputGuidMap(QMap<QString, QString> &map)
{
    OvProgramManager *programs = OvProgramManager::instance();
    for (OvProgramItem *program : programs->realStagePrograms()) {
        enter(map, sourcePreplanOf(program));
        enterProgram(map, program);
    }
}

} // namespace OvStageGuidMap
