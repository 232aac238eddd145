#include "programs/OvStageItem.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStages.h"

const QString OvStageItem::realOutputGuid = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
const QString OvStageItem::preeditGuid = QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}");

int OvStageItem::indexOfFile(const OvProgramFileItem *file) const
{
    int first = 0;
    for (OvProgramItem *program : programsInStage()) {
        if (file && file->program() == program) {
            const int index = program->getFileIndexInProgram(file);
            return index < 0 ? -1 : first + index;
        }
        first += program->fileCount();
    }
    return -1;
}

OvStageItem *OvStages::stage(const QString &) const
{
    return nullptr;
}

bool OvScreenAreas::screenArea(const QString &, PointRect *) const
{
    return false;
}

QList<PointRect> OvScreenAreas::outputAreas() const
{
    return {};
}
