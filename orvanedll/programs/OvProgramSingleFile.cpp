#include "programs/OvProgramSingleFile.h"
#include "programs/OvProgramFileSeed.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvStageItem.h"
#include "stage/OvRenderRectBase.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/st_MediaInfoStru.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"

namespace {

OvProgramSingleFile::NextFrameClock &nextFrameClock()
{
    static OvProgramSingleFile::NextFrameClock clock;
    return clock;
}

// Kinds whose picture is drawn to its own size keep their aspect.
constexpr unsigned long keepAspectKinds = MT_Subtitle | MT_Debug | MT_NumClock | MT_CountDown | MT_Table
                                          | MT_Weather | MT_SimulateClock | MT_PositiveTime | MT_RovivizeRore;

IOrvaneMedia *asMedia(IOrvaneRenderObject *core)
{
    return dynamic_cast<IOrvaneMedia *>(core);
}

} // namespace

OvProgramSingleFile::OvProgramSingleFile(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                         IOrvaneRenderObject *sharedCore)
    : OvProgramFileItem(record)
    , m_media(media)
{
    if (media) {
        m_renderCore = sharedCore ? takeCore(media, sharedCore, 0) : createCore(media, 0);
        setCoreObj(asMedia(m_renderCore));
        setMediaDuration(media->record()->duration);
    }
}

OvProgramSingleFile::~OvProgramSingleFile()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    // The takes go back to the media item, which closes its cores; this
    // file's own reference goes with the base.
    releaseAll();
}

st_ProgramFileInfoStru OvProgramSingleFile::newRecord(const QString &guid, OvMediaItemBase *media)
{
    st_ProgramFileInfoStru record;
    record.guid = guid;
    if (!media)
        return record;
    const std::shared_ptr<st_MediaInfoStru> info = media->record();
    const int type = media->mediaType();
    record.type = type;
    record.resourceid = info->resourceid;
    record.name = info->name;
    record.width = info->width;
    record.height = info->height;
    record.fAspect = info->aspect;
    record.keepAspect = (static_cast<unsigned long>(type) & keepAspectKinds) != 0;
    // A new file plays the whole media: no time cut.
    record.starttime = 0;
    record.endtime = 0;
    record.playtime = info->duration;
    // A new file plays endlessly with sound, until the operator gives it
    // an end.
    record.enableaudio = true;
    record.loop = true;
    record.playMode = 0;
    record.endMode = 4;
    record.playCount = 1;
    record.fSpeed = 1.0f;
    return record;
}

void OvProgramSingleFile::setNextFrameClock(NextFrameClock clock)
{
    nextFrameClock() = std::move(clock);
}

void OvProgramSingleFile::setMediaSize(int width, int height)
{
    record().width = width;
    record().height = height;
}

void OvProgramSingleFile::setPlayState(int state)
{
    if (state == StateRewind)
        m_rewindPending = true;
    else if (state != Paused && state != Playing)
        m_rewindPending = false;
    if (state == Playing && m_rewindPending)
        rewind();
    OvProgramFileItem::setPlayState(state);
}

HRESULT OvProgramSingleFile::playCore(qint64 clock)
{
    if (m_rewindPending)
        rewind();
    IOrvaneMedia *core = coreObj();
    return core ? core->Play(clock) : S_OK;
}

HRESULT OvProgramSingleFile::pauseCore(qint64 clock)
{
    IOrvaneMedia *core = coreObj();
    return core ? core->Pause(clock) : S_OK;
}

void OvProgramSingleFile::rewind()
{
    m_rewindPending = false;
    IOrvaneMedia *core = coreObj();
    if (!core)
        return;
    const qint64 at = nextFrameClock() ? nextFrameClock()() : 0;
    core->Seek(0, at);
}

void OvProgramSingleFile::onCoreOpened()
{
    const bool timed = record().type & (MT_Video | MT_Audio);
    if (timed && coreObj() && m_media && m_media->startPosition() > 0)
        seekCore(m_media->startPosition());
    OvProgramFileItem::onCoreOpened();
}

bool OvProgramSingleFile::setAudioEnabled(bool on, bool sync)
{
    if (!coreObj()) {
        record().enableaudio = on;
        return true;
    }
    return OvProgramFileItem::setAudioEnabled(on, sync);
}

OvMediaItemBase *OvProgramSingleFile::media() const
{
    return m_media;
}

OvMediaItemBase *OvProgramSingleFile::mediaItem() const
{
    return m_media;
}

void OvProgramSingleFile::notify(IOrvaneRenderObject *core, int &state)
{
    if (core && core == m_renderCore && OvSafeObjectRegistry::instance()->isAlive(this))
        setPlayState(state);
}

void OvProgramSingleFile::onMediaResolutionChanged()
{
    if (!m_media)
        return;
    st_ProgramFileInfoStru &file = record();
    const int oldWidth = file.width;
    const int oldHeight = file.height;
    int width = 0;
    int height = 0;
    m_media->resolution(width, height);
    if (width <= 0 || height <= 0)
        return;   // the media does not know its size (yet)
    file.width = width;
    file.height = height;
    if (oldHeight != 0) {
        const float scale = float(height) / float(oldHeight);
        file.clipUp *= scale;
        file.clipDown *= scale;
    }
    if (oldWidth != 0) {
        const float scale = float(width) / float(oldWidth);
        file.clipLeft *= scale;
        file.clipRight *= scale;
    }
    takeNewCore(0);
}

void OvProgramSingleFile::takeNewCore(int previewMode)
{
    if (!m_media)
        return;
    IOrvaneRenderObject *old = m_renderCore;
    IOrvaneRenderObject *fresh = createCore(m_media, previewMode);
    if (!fresh) {
        qCWarning(lcProgram, "file %s: the media made no new core", qPrintable(guid()));
        return;
    }
    m_renderCore = fresh;
    setCoreObj(asMedia(fresh));
    // The rectangle shows the new core from now on.
    for (OvRenderRectBase *rect : getRenderRectList(Predicate())) {
        rect->info().source = fresh;
        rect->srcRect() = sourceRect();
        rect->update(false);
    }
    if (old)
        releaseCore(m_media, old);
}

bool OvProgramSingleFile::takeCoreOf(OvProgramSingleFile *source)
{
    if (!m_media || !source || !source->core() || source->core() == m_renderCore)
        return false;
    IOrvaneRenderObject *old = m_renderCore;
    IOrvaneRenderObject *shared = takeCore(m_media, source->core(), previewMode());
    if (!shared)
        return false;
    m_renderCore = shared;
    setCoreObj(asMedia(shared));
    for (OvRenderRectBase *rect : getRenderRectList(Predicate())) {
        rect->info().source = shared;
        rect->update(true);
    }
    if (old)
        releaseCore(m_media, old);
    return true;
}

namespace {

OvProgramFileItemBase *createSingleFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramSingleFile::newRecord);
    return new OvProgramSingleFile(seed.record, media, seed.sharedCore);
}

const OvMediaTypeRegistration singleFileMaker(MT_Video, OvMediaTypeRegistry::ProgramFileMaker(createSingleFile));

} // namespace
