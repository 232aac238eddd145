#pragma once
// The saved record and the shared core object a program file is rebuilt
// with. The kinds' creators, which the media type registry calls by type
// with only a GUID and the media item, take them from here while a seed is
// planted on the thread; without one they make a new file of the media.
#include "programs/st_ProgramFileInfoStru.h"

struct IOrvaneRenderObject;
class OvMediaItemBase;

class OvProgramFileSeed
{
public:
    // Plants the seed for the creator called within its lifetime (one per
    // thread; an earlier seed comes back when this one goes).
    OvProgramFileSeed(const st_ProgramFileInfoStru &record, IOrvaneRenderObject *sharedCore);
    ~OvProgramFileSeed();
    OvProgramFileSeed(const OvProgramFileSeed &) = delete;
    OvProgramFileSeed &operator=(const OvProgramFileSeed &) = delete;

    // What a creator builds its file from: the planted record and core, or
    // the kind's new record for the GUID and no core to share.
    struct Take
    {
        st_ProgramFileInfoStru record;
        IOrvaneRenderObject *sharedCore = nullptr;
        bool rebuilt = false;   // the record is a saved one
    };
    using NewRecord = st_ProgramFileInfoStru (*)(const QString &guid, OvMediaItemBase *media);
    static Take take(const QString &guid, OvMediaItemBase *media, NewRecord newRecord);

private:
    const st_ProgramFileInfoStru &m_record;
    IOrvaneRenderObject *m_sharedCore;
    OvProgramFileSeed *m_previous;
};
