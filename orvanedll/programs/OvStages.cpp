#include "programs/OvStages.h"

OvStageItem *OvStages::stage(const QString &) const
{
    return nullptr;
}
