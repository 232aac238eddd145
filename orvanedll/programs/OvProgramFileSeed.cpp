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
    // Made with its record: a record made empty first would make its
    // effect packs only to drop them.
    if (OvProgramFileSeed *seed = plantedSeed) {
        // One creator call per seed: a file its creator makes in turn is new.
        plantedSeed = seed->m_previous;
        return Take{seed->m_record, seed->m_sharedCore, true};
    }
    return Take{newRecord(guid, media)};
}
