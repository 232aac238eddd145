// A whole record applied to a program file item, and its span on the
// program's time line.
#include "programs/OvProgramFileItem.h"

#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"

#include "media/E_MediaType.h"
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMediaItemBase.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvanePlaylist.h"

namespace {

constexpr int timeLineProgram = 1;

} // namespace

bool OvProgramFileItem::isInTimeRange(qint64 position) const
{
    OvProgramItem *owner = program();
    if (!owner || owner->dataType() != timeLineProgram)
        return true;
    if (position < 0)
        position = owner->getProgress();
    const qint64 start = m_playProperty.offsettime;
    return position >= start && position <= start + m_playProperty.playtime;
}

void OvProgramFileItem::setFileInfo(const st_ProgramFileInfoStru &record, bool playAlso)
{
    ++m_batchDepth;
    const st_ProgramFileInfoStru r = record;
    if ((mediaType() & MT_PlayList) && mediaItem())
        m_record.name = mediaItem()->name();
    // Sound: a core that plays takes the routing at once.
    const bool fileCore = dynamic_cast<IOrvaneFile *>(m_core) || dynamic_cast<IOrvanePlaylist *>(m_core);
    if (!fileCore || (m_playState != 2 && m_playState <= 3)) {
        m_record.soundCard = r.soundCard;
        m_record.soundChannelArray = r.soundChannelArray;
    } else {
        setSoundCard(r.soundCard, false);
        setSoundChannels(r.soundChannelArray, false);
    }
    OvProgramFileEffects::applyInfoEffects(this, r);

    PLAY_PROPERTY play = m_playProperty;
    play.starttime = r.starttime;
    play.endtime = r.endtime;
    play.offsettime = r.offsettime;
    play.playtime = r.playtime;
    play.fSpeed = r.fSpeed;
    if (playAlso) {
        play.loop = r.loop ? 1 : 0;
        play.enableTimeCut = r.enableTimeCut ? 1 : 0;
        play.playMode = r.playMode;
        play.playCount = r.playCount;
        setPlayProperty(play, true);
    } else {
        m_playProperty = play;
        m_record.starttime = r.starttime;
        m_record.endtime = r.endtime;
        m_record.playtime = r.playtime;
        m_record.offsettime = r.offsettime;
        m_record.fSpeed = r.fSpeed;
        m_record.loop = r.loop;
        m_record.enableTimeCut = r.enableTimeCut;
        m_record.playCount = r.playCount;
    }

    setVolume(r.iVolume, true, false);
    setAudioEnabled(r.enableaudio, true);
    setLocked(r.locked, true);
    m_record.startAlpha = r.startAlpha;
    m_record.keepAspect = r.keepAspect;
    m_record.continueProgress = r.continueProgress;
    syncToClones(SyncContinueProgress);
    notifyChanged(ChangedContinueProgress, true);

    setEndMode(r.endMode, true, true, true);
    setPlayMode(r.playMode, true, true);
    m_record.nextPlayResourceId = r.nextPlayResourceId;
    syncToClones(SyncNextResource);
    setEndMode(m_record.endMode, true, false, true);
    notifyChanged(ChangedEndMode);

    // Time cut: a cut switched on over no cut spans the whole media.
    play = m_playProperty;
    if (play.starttime == 0 && play.endtime == 0 && r.enableTimeCut)
        play.endtime = m_mediaDuration;
    play.enableTimeCut = r.enableTimeCut ? 1 : 0;
    m_record.enableTimeCut = r.enableTimeCut;
    if (play.playMode == 2) {
        if (r.enableTimeCut)
            play.playtime = play.endtime - play.starttime;
        else
            play.playtime = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(mediaItem()) ? m_mediaDuration : -1;
    }
    setPlayProperty(play, true);
    setPlayCount(r.playCount, true);
    setMainFile(r.mainfile, true);

    // The record itself, keeping the item's identity, size and effect packs.
    const QString guid = m_record.guid;
    const int width = m_record.width;
    const int height = m_record.height;
    const OvDataPack effects = m_record.effects;
    const OvDataPack timeEffect = m_record.timeEffect;
    m_record = r;
    m_record.timeEffect = timeEffect;
    m_record.guid = guid;
    m_record.width = width;
    m_record.height = height;
    m_record.effects = effects;
    OvProgramFileLook::apply(this);
    applyPreviewMode();
    endBatch();
}
