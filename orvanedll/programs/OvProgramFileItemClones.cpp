// Clones of a program file item: items of one media that share its core
// and its clone id, and receive each setting changed with sync on.
#include "programs/OvProgramFileItem.h"

#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderRectBase.h"

#include "media/OvMediaItemBase.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace {

bool samePlayTiming(const PLAY_PROPERTY &a, const PLAY_PROPERTY &b)
{
    return a.offsettime == b.offsettime && a.starttime == b.starttime && a.endtime == b.endtime
           && a.playtime == b.playtime && a.loop == b.loop && a.enableTimeCut == b.enableTimeCut
           && a.playMode == b.playMode && a.playCount == b.playCount && a.fSpeed == b.fSpeed;
}

} // namespace

bool OvProgramFileItem::isCloneOf(const OvProgramFileItem *other) const
{
    return other && other != this && m_record.cloneID != noClone && other->m_record.cloneID == m_record.cloneID;
}

QList<OvProgramFileItem *> OvProgramFileItem::usersOfSameCore(bool includeSelf) const
{
    QList<OvProgramFileItem *> users;
    OvMediaItemBase *media = mediaItem();
    IOrvaneRenderObject *core = renderCore();
    if (!media || !core)
        return users;
    for (OvCoreMediaUser *user : media->usersOfCore(core)) {
        auto *file = dynamic_cast<OvProgramFileItem *>(user);
        if (file && (includeSelf || file != this) && !users.contains(file))
            users.append(file);
    }
    return users;
}

bool OvProgramFileItem::needsSwitchIn() const
{
    const OvProgramItem *own = program();
    const OvStageItem *stage = own ? own->performStage() : nullptr;
    for (const OvProgramFileItem *other : usersOfSameCore(false)) {
        const OvProgramItem *theirs = other->program();
        if (!theirs || theirs == own)
            continue;
        const OvStageItem *theirStage = theirs->performStage();
        if (theirStage != stage || m_record.continueProgress)
            return false;
    }
    return true;
}

bool OvProgramFileItem::hasOtherCoreUser(bool ignoreClonesInProgram) const
{
    OvMediaItemBase *media = mediaItem();
    IOrvaneRenderObject *core = renderCore();
    if (!media || !core)
        return false;
    for (OvCoreMediaUser *user : media->usersOfCore(core)) {
        auto *file = dynamic_cast<OvProgramFileItem *>(user);
        if (file == this)
            continue;
        if (!file)
            return true;
        if (ignoreClonesInProgram && isCloneOf(file) && file->program() == program())
            continue;
        return true;
    }
    return false;
}

void OvProgramFileItem::syncToClones(quint64 flags)
{
    if (!m_cloneSyncEnabled || m_record.cloneID == noClone)
        return;
    const st_ProgramFileInfoStru mine = m_record;
    const PLAY_PROPERTY timing = m_playProperty;
    for (OvProgramFileItem *clone : usersOfSameCore(false)) {
        if (!isCloneOf(clone))
            continue;
        st_ProgramFileInfoStru &theirs = clone->m_record;
        if ((flags & SyncLocked) && theirs.locked != mine.locked)
            clone->setLocked(mine.locked, false);
        if ((flags & SyncAudio) && theirs.enableaudio != mine.enableaudio)
            clone->setAudioEnabled(mine.enableaudio, false);
        if ((flags & SyncKeepAspect) && theirs.keepAspect != mine.keepAspect) {
            theirs.keepAspect = mine.keepAspect;
            OvProgramFileLook::applyKeepAspect(clone);
        }
        if ((flags & SyncVolume) && theirs.iVolume != mine.iVolume)
            clone->setVolume(mine.iVolume, false, false);
        if ((flags & SyncPlayProperty) && !samePlayTiming(clone->m_playProperty, timing))
            clone->setPlayProperty(timing, false);
        if ((flags & SyncEndMode) && theirs.endMode != mine.endMode)
            clone->setEndMode(mine.endMode, false, false, false);
        if ((flags & SyncPlayMode) && theirs.playMode != mine.playMode)
            clone->setPlayMode(mine.playMode, false, false);
        if ((flags & SyncNextResource) && theirs.nextPlayResourceId != mine.nextPlayResourceId) {
            theirs.nextPlayResourceId = mine.nextPlayResourceId;
            clone->setEndMode(theirs.endMode, true, false, true);
            clone->notifyChanged(ChangedEndMode);
        }
        if ((flags & SyncStartAlpha) && theirs.startAlpha != mine.startAlpha) {
            theirs.startAlpha = mine.startAlpha;
            OvProgramFileLook::applyAlphaChannel(clone);
        }
        if ((flags & SyncPlayCount) && theirs.playMode == 2 && theirs.playCount != mine.playCount) {
            PLAY_PROPERTY property = clone->m_playProperty;
            property.playCount = mine.playCount;
            theirs.playCount = mine.playCount;
            clone->setPlayProperty(property, false);
        }
        if ((flags & SyncContinueProgress) && theirs.continueProgress != mine.continueProgress) {
            theirs.continueProgress = mine.continueProgress;
            clone->notifyChanged(ChangedContinueProgress, true);
        }
        if ((flags & SyncYCStretch) && theirs.enableYCStretch != mine.enableYCStretch)
            theirs.enableYCStretch = mine.enableYCStretch;
        if ((flags & SyncLostSignal) && theirs.lostSigSrcState != mine.lostSigSrcState) {
            theirs.lostSigSrcState = mine.lostSigSrcState;
            clone->notifyChanged(ChangedLostSignal);
        }
        if ((flags & SyncTransparent) && theirs.transparent != mine.transparent) {
            theirs.transparent = mine.transparent;
            OvProgramFileLook::applyKeepAspect(clone);
        }
        if ((flags & SyncSoundCard) && theirs.soundCard != mine.soundCard)
            clone->setSoundCard(mine.soundCard, false);
        if ((flags & SyncSoundChannels) && theirs.soundChannelArray != mine.soundChannelArray)
            clone->setSoundChannels(mine.soundChannelArray, false);
    }
}

void OvProgramFileItem::passCloneSettings(OvProgramFileItem *clone, bool replacing) const
{
    clone->m_cloneSyncEnabled = false;
    // The clone plays and shows as this item does.
    PLAY_PROPERTY timing = m_playProperty;
    timing.playCount = clone->m_playProperty.playCount;
    if (m_record.type & 0x4A3) {
        clone->setVolume(m_record.iVolume, true, false);
        clone->setAudioEnabled(m_record.enableaudio, true);
    }
    clone->setSoundCard(m_record.soundCard, false);
    clone->setSoundChannels(m_record.soundChannelArray, false);
    st_ProgramFileInfoStru &theirs = clone->m_record;
    theirs.startPage = m_record.startPage;
    theirs.enableSpecifyStartPage = m_record.enableSpecifyStartPage;
    theirs.vMirror = m_record.vMirror;
    theirs.hMirror = m_record.hMirror;
    theirs.clipUp = m_record.clipUp;
    theirs.clipDown = m_record.clipDown;
    theirs.clipLeft = m_record.clipLeft;
    theirs.clipRight = m_record.clipRight;
    theirs.clipStretch = m_record.clipStretch;
    theirs.fBright = m_record.fBright;
    theirs.fContrast = m_record.fContrast;
    theirs.fSaturation = m_record.fSaturation;
    if (!replacing)
        theirs.fAlpha = m_record.fAlpha;
    clone->setPlayProperty(timing, true);
    clone->setLoop(m_record.loop);
    clone->setLocked(m_record.locked, true);
    theirs.startAlpha = m_record.startAlpha;
    theirs.keepAspect = m_record.keepAspect;
    clone->setPlayMode(m_record.playMode, false, true);
    clone->setEndMode(m_record.endMode, replacing, false, true);
    if (m_record.endMode == 3 && theirs.nextPlayResourceId != m_record.nextPlayResourceId) {
        theirs.nextPlayResourceId = m_record.nextPlayResourceId;
        clone->setEndMode(theirs.endMode, true, false, true);
        clone->notifyChanged(ChangedEndMode);
    }
    if (theirs.playMode == 2 && theirs.playCount != m_record.playCount) {
        PLAY_PROPERTY property = clone->m_playProperty;
        property.playCount = m_record.playCount;
        clone->setPlayProperty(property, true);
    }
    theirs.continueProgress = m_record.continueProgress;
    clone->notifyChanged(ChangedContinueProgress, true);
    theirs.enableYCStretch = m_record.enableYCStretch;
    theirs.lostSigSrcState = m_record.lostSigSrcState;
    clone->notifyChanged(ChangedLostSignal);
    OvProgramFileLook::apply(clone);
    clone->m_cloneSyncEnabled = true;
}

OvProgramFileItem *OvProgramFileItem::cloneWithMedia(OvDataPack pack, OvProgramLayerItem *layer, bool append,
                                                     const QString &id)
{
    OvProgramLayerItem *target = layer ? layer : m_layer;
    OvProgramItem *targetProgram = target ? target->program() : program();
    OvProgramManager *manager = OvProgramManager::instance();
    if (!manager || !target)
        return nullptr;
    pack.setValue(QStringLiteral("mainfile"), false);
    const std::shared_ptr<OvProgramFileItem> made = manager->createProgFileItem(pack, targetProgram, renderCore());
    if (!made)
        return nullptr;
    OvProgramFileItem *clone = made.get();
    if (!targetProgram || !targetProgram->renderCanvas() || !targetProgram->addProgFile(target, made, append))
        target->addFile(made);
    passCloneSettings(clone, false);
    if (id == QLatin1String("invalid")) {
        if (m_record.cloneID == noClone)
            setCloneID(createGuid());
        clone->setCloneID(m_record.cloneID);
    } else {
        clone->setCloneID(id);
    }
    clone->setPlayState(m_playState);
    clone->setSecondState(m_secondState);
    OvProgramFileEffects::addEffectsOf(clone, pack);
    OvMsgEngine::instance()->sendMessage(clone, MsgCloned, clone, false);
    return clone;
}

OvProgramFileItem *OvProgramFileItem::cloneForReplacement(OvDataPack pack, OvProgramLayerItem *layer,
                                                          OvProgramFileItem *replaced)
{
    const bool alive = replaced && OvSafeObjectRegistry::instance()->isAlive(replaced);
    OvProgramLayerItem *target = layer ? layer : (alive && replaced->layer() ? replaced->layer() : m_layer);
    OvProgramManager *manager = OvProgramManager::instance();
    if (!manager || !target)
        return nullptr;
    OvDataPack packEffects = pack.child(QStringLiteral("Effects"));
    if (alive)
        packEffects.clearChildren();
    pack.setValue(QStringLiteral("mainfile"), alive && replaced->m_record.mainfile);
    const std::shared_ptr<OvProgramFileItem> made =
        manager->createProgFileItem(pack, target->program(), renderCore());
    if (!made)
        return nullptr;
    OvProgramFileItem *item = made.get();
    OvProgramItem *targetProgram = target->program();
    if (!targetProgram || !targetProgram->renderCanvas() || !targetProgram->addProgFile(target, made, false))
        target->addFile(made);
    passCloneSettings(item, true);
    item->setCloneID(m_record.cloneID);
    item->setPlayState(m_playState);
    item->setSecondState(m_secondState);
    if (alive) {
        item->m_record.bIndependentPlay = replaced->m_record.bIndependentPlay;
        OvProgramManager::copyFileSettings(item, replaced);
        if (OvProgramLayerItem *oldLayer = replaced->layer()) {
            if (item->layer() != oldLayer)
                oldLayer->addFile(made);
            oldLayer->moveFile(item, oldLayer->indexOfFile(replaced) + 1);
        }
    } else {
        for (const OvDataPack &effect : pack.child(QStringLiteral("Effects")).children())
            OvProgramFileEffects::executeAddEffect(item, effect);
    }
    OvMsgEngine::instance()->sendMessage(item, MsgCloned, item, false);
    return item;
}

namespace {

// Kinds whose counted plays and held last frame do not carry over to them.
constexpr unsigned long uncountedKinds = 0x69FCBAFC;
constexpr unsigned long soundCarryingKinds = 0x4A3;

int audioMode()
{
    return OvConfiger::instance() ? OvConfiger::instance()->value(QStringLiteral("AudioMode")).toInt() : 0;
}

} // namespace

void OvProgramFileItem::takeSettingsFrom(OvProgramFileItem *old, bool keepCloneA, bool keepCloneB,
                                         bool forceIndependent, bool takeModes)
{
    if (!old)
        return;
    const st_ProgramFileInfoStru r = old->m_record;
    if (keepCloneA || keepCloneB)
        setCloneID(r.cloneID);
    m_record.bIndependentPlay = forceIndependent || r.bIndependentPlay;
    takeSoundFrom(old, keepCloneA || keepCloneB);
    // Picture: clips, colours, opacity and mirrors of the replaced item.
    m_record.clipUp = r.clipUp;
    m_record.clipDown = r.clipDown;
    m_record.clipLeft = r.clipLeft;
    m_record.clipRight = r.clipRight;
    m_record.clipMode = r.clipMode;
    m_record.clipStretch = r.clipStretch;
    m_record.fBright = r.fBright;
    m_record.fContrast = r.fContrast;
    m_record.fSaturation = r.fSaturation;
    m_record.fAlpha = r.fAlpha;
    m_record.hMirror = r.hMirror;
    m_record.vMirror = r.vMirror;
    notifyChanged(ChangedPicture | ChangedMirror);
    setMainFile(r.mainfile, true);
    if (takeModes || keepCloneA)
        takeModesFrom(r);
    const bool playList = (mediaType() & MT_PlayList) != 0;
    if (m_record.playMode == 2 && m_record.playCount != (playList ? 1 : r.playCount))
        setPlayCount(playList ? 1 : r.playCount, false);
    setLocked(r.locked, true);
    m_record.startAlpha = r.startAlpha;
    m_record.keepAspect = r.keepAspect;
    m_record.transparent = r.transparent;
    m_record.continueProgress = r.continueProgress;
    syncToClones(SyncContinueProgress);
    notifyChanged(ChangedContinueProgress);
    m_record.lostSigSrcState = r.lostSigSrcState;
    syncToClones(SyncLostSignal);
    notifyChanged(ChangedLostSignal);
    m_record.enableYCStretch = r.enableYCStretch;
    OvProgramFileLook::apply(this);
    if (OvRenderRectBase *rect = renderRect())
        rect->setYCStretch(m_record.enableYCStretch);
    if (takeModes || keepCloneA) {
        PLAY_PROPERTY timing = m_playProperty;
        bool changed = false;
        if (r.playMode == 1 && !playList) {
            timing.playtime = r.playtime;
            changed = true;
        }
        if (mediaType() & 0x403) {
            timing.fSpeed = r.fSpeed;
            changed = true;
        }
        if (changed)
            setPlayProperty(timing, true);
    }
    const OvDataPack effects = r.effects.clone();
    for (const OvDataPack &effect : effects.children())
        OvProgramFileEffects::executeAddEffect(this, effect);
    takeSingleAudio(old);
}

void OvProgramFileItem::takeSoundFrom(OvProgramFileItem *old, bool keepClone)
{
    const st_ProgramFileInfoStru &r = old->m_record;
    if (old->mediaType() & soundCarryingKinds) {
        const bool shared = !old->usersOfSameCore(false).isEmpty();
        if (!shared || audioMode() != 0 || keepClone) {
            setVolume(r.iVolume, true, false);
            setAudioEnabled(r.enableaudio, true);
        } else {
            bool othersHere = false;
            for (OvProgramFileItem *user : old->usersOfSameCore(false))
                othersHere = othersHere || (user->program() && user->program() == old->program());
            setAudioEnabled(r.enableaudio && !othersHere, true);
        }
    }
    setSoundCard(r.soundCard, false);
    setSoundChannels(fitChannelMask(r.soundCard, r.soundChannelArray, old->mediaChannelCount(), true), false);
}

void OvProgramFileItem::takeModesFrom(const st_ProgramFileInfoStru &r)
{
    const bool playList = (mediaType() & MT_PlayList) != 0;
    const QString nextBefore = m_record.nextPlayResourceId;
    if ((r.playMode == 1 && playList) || (r.playMode == 2 && (mediaType() & uncountedKinds))) {
        setPlayMode(0, false, true);
        setEndMode(4, false, false, true);
        m_record.nextPlayResourceId.clear();
    } else {
        setPlayMode(r.playMode, false, true);
        setEndMode(r.endMode, false, true, true);
        m_record.nextPlayResourceId = r.nextPlayResourceId;
    }
    if (m_record.nextPlayResourceId != nextBefore)
        notifyChanged(ChangedEndMode);
    if ((mediaType() & uncountedKinds) && r.endMode == 1)
        setEndMode(0, false, false, true);
}

void OvProgramFileItem::takeSingleAudio(const OvProgramFileItem *old)
{
    OvProgramItem *owner = program();
    if (!owner || audioMode() != 0 || !(mediaType() & soundCarryingKinds) || !m_record.enableaudio)
        return;
    const OvProgramFileItem *audible = owner->getOneFile([this, old](OvProgramFileItem *file) {
        return file != this && file != old && (file->mediaType() & soundCarryingKinds) && file->isAudioEnabled()
            && file->hasRect();
    });
    if (audible && (m_record.cloneID == noClone || m_record.cloneID != audible->cloneID()))
        setAudioEnabled(false, true);
}

OvProgramFileItem *OvProgramFileItem::copyToProgram(const QString &guid, OvProgramLayerItem *layer,
                                                    const st_ProgramFileInfoStru &record)
{
    OvProgramManager *manager = OvProgramManager::instance();
    if (!layer || !manager)
        return nullptr;
    OvProgramFileItem *copy = manager->addMedia2Program(guid, mediaItem(), renderCore(), layer, record.position, 1,
                                                        true, true);
    if (!copy)
        return nullptr;
    st_ProgramFileInfoStru settings = record;
    settings.endMode = m_record.endMode;
    settings.playCount = m_record.playCount;
    settings.playMode = m_record.playMode;
    settings.enableTimeCut = m_record.enableTimeCut;
    settings.starttime = m_record.starttime;
    settings.endtime = m_record.endtime;
    settings.fSpeed = m_record.fSpeed;
    copy->setFileInfo(settings, false);
    PLAY_PROPERTY timing = copy->m_playProperty;
    timing.playtime = m_playProperty.playtime;
    copy->setPlayProperty(timing, true);
    copy->applyAudioMode();
    return copy;
}
