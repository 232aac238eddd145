#include "programs/OvProgramFileSeed.h"

namespace {

thread_local OvProgramFileSeed *plantedSeed = nullptr;

} // namespace

OvProgramFileSeed::OvProgramFileSeed(const st_ProgramFileInfoStru &record, IOrvaneRenderObject *sharedCore)
    : m_record(record)
    , m_sharedCore(sharedCore)
    , m_previous(plantedSeed)
{
    plantedSeed = this;
}

OvProgramFileSeed::~OvProgramFileSeed()
{
    plantedSeed = m_previous;
}

OvProgramFileSeed::Take OvProgramFileSeed::take(const QString &guid, OvMediaItemBase *media, NewRecord newRecord)
{
    Take taken;
    if (OvProgramFileSeed *seed = plantedSeed) {
        taken.record = seed->m_record;
        taken.sharedCore = seed->m_sharedCore;
        taken.rebuilt = true;
        // One creator call per seed: a file its creator makes in turn is new.
        plantedSeed = seed->m_previous;
        return taken;
    }
    taken.record = newRecord(guid, media);
    return taken;
}
