#include "programs/OvPlayListFileItem.h"
#include "programs/OvProgramFileSeed.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvPlayListMediaItem.h"

#include "interfaces/IOrvaneMedia.h"

#include <QTime>

namespace {

OvPlayListFileItem::TimeOfDay &timeOfDay()
{
    static OvPlayListFileItem::TimeOfDay clock;
    return clock;
}

qint64 msSinceMidnight()
{
    return timeOfDay() ? timeOfDay()() : QTime(0, 0).msecsTo(QTime::currentTime());
}

OvPlayListMediaItem *playList(OvMediaItemBase *media)
{
    return qobject_cast<OvPlayListMediaItem *>(media);
}

OvProgramFileItemBase *createPlayListFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvPlayListFileItem::newRecord);
    return new OvPlayListFileItem(seed.record, media, seed.sharedCore);
}

const OvMediaTypeRegistration playListFileMaker(MT_PlayList, OvMediaTypeRegistry::ProgramFileMaker(createPlayListFile));

} // namespace

OvPlayListFileItem::OvPlayListFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                       IOrvaneRenderObject *sharedCore)
    : OvProgramSingleFile(record, media, sharedCore)
{
    if (OvPlayListMediaItem *list = playList(media))
        m_timeOfDay = list->matchingSystemTime();
}

st_ProgramFileInfoStru OvPlayListFileItem::newRecord(const QString &guid, OvMediaItemBase *media)
{
    st_ProgramFileInfoStru file = OvProgramSingleFile::newRecord(guid, media);
    file.type = MT_PlayList;
    return file;
}

void OvPlayListFileItem::setTimeOfDay(TimeOfDay clock)
{
    timeOfDay() = std::move(clock);
}

void OvPlayListFileItem::onCoreOpened()
{
    IOrvaneMedia *core = coreObj();
    if (core && (mediaType() & MT_PlayList)) {
        int32_t state = 0;
        if (SUCCEEDED(core->GetPlayStatus(&state)))
            m_corePlayState = state;
        if (m_timeOfDay)
            core->Seek(msSinceMidnight(), 0);
    }
    OvProgramSingleFile::onCoreOpened();
}

void OvPlayListFileItem::refreshPlayState()
{
    if (coreObj())
        onCoreOpened();
    m_refreshMark = true;
}

void OvPlayListFileItem::setPlayState(int state)
{
    if (state == 2 || state > 3)
        m_refreshMark = true;
    OvProgramSingleFile::setPlayState(state);
}

qint64 OvPlayListFileItem::corePositionValue() const
{
    int64_t position = 0;
    IOrvaneMedia *core = coreObj();
    return core && SUCCEEDED(core->GetCurrentPosition(&position)) ? position : cachedPosition();
}

qint64 OvPlayListFileItem::refreshPosition()
{
    setCachedPosition(corePositionValue());
    return cachedPosition();
}

int OvPlayListFileItem::entryIndexAt(qint64 ms) const
{
    OvPlayListMediaItem *list = playList(media());
    return list ? list->entryIndexAt(ms) : 0;
}

qint64 OvPlayListFileItem::entryTime(int index, qint64 offset) const
{
    OvPlayListMediaItem *list = playList(media());
    return list ? list->entryStartTime(index, offset) : 0;
}
