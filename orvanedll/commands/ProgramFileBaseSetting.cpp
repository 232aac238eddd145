#include "commands/ProgramFileBaseSetting.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"

#include <cmath>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<BaseSetting> baseSettingRegistration(BaseSetting::typeId);

// A NaN on either side counts as a change.
bool differs(float a, float b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

} // namespace

BaseSetting::BaseSetting(const QString &fileGuid, qint64 flags, const st_ProgramFileInfoStru &record,
                         const QMap<int, bool> &extra)
    : m_fileGuid(fileGuid), m_record(record), m_flags(flags), m_extra(extra)
{
    OvProgramFileItem *file = findFile(fileGuid);
    m_cloneId = file ? file->cloneID() : OvContentArgWriter::nullGuid();
    OvDataPack fields;
    m_record.toPack(fields);
    argWriter().text(m_fileGuid).record(fields).int64(m_flags).map(m_extra).text(m_cloneId);
}

BaseSetting::BaseSetting(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    const bool hasRecord = reader.hasNext();
    const OvDataPack fields = reader.record();
    if (hasRecord && reader.isWhole())
        m_record.fromPack(fields);
    m_flags = reader.int64();
    for (const QVariantList &entry : reader.tupleList(2))
        m_extra.insert(entry.value(0).toInt(), entry.value(1).toBool());
    m_cloneId = reader.text();
    takeReadResult(reader);
}

OvProgramFileItem *BaseSetting::splitFile()
{
    if (OvProgramFileItem *file = findFile(m_fileGuid))
        splitPreeditCores({file});
    return findFile(m_fileGuid);
}

bool BaseSetting::applyTimeCut()
{
    OvProgramFileItem *file = splitFile();
    if (!file)
        return false;
    if (m_record.enableTimeCut != file->record().enableTimeCut) {
        // The cut is switched; its times come with the next change.
        file->setTimeCutEnabled(m_record.enableTimeCut, false);
        return true;
    }
    // A cut that starts before the media or ends at or before its start
    // (a media shorter than 2 ms halved) is refused: the times stay.
    if (m_record.enableTimeCut && (m_record.starttime < 0 || m_record.endtime <= m_record.starttime))
        return true;
    PLAY_PROPERTY property = file->currentPlayProperty();
    const bool changed = property.starttime != m_record.starttime || property.endtime != m_record.endtime
                         || property.playtime != m_record.playtime;
    property.starttime = m_record.starttime;
    property.endtime = m_record.endtime;
    property.playtime = m_record.playtime;
    if (changed)
        file->setPlayProperty(property, true);
    return true;
}

bool BaseSetting::applyPlayModeAndCount()
{
    OvProgramFileItem *file = splitFile();
    if (!file)
        return false;
    if (m_record.playMode != file->record().playMode)
        file->setPlayMode(m_record.playMode, false, true);
    if (m_record.playCount != file->record().playCount)
        file->setPlayCount(m_record.playCount, true);
    PLAY_PROPERTY property = file->currentPlayProperty();
    if (m_record.playMode == 1 && m_record.playtime != property.playtime) {
        property.playtime = m_record.playtime;
        file->setPlayProperty(property, true);
    }
    return true;
}

bool BaseSetting::applyEndOfPlay()
{
    OvProgramFileItem *file = splitFile();
    if (!file)
        return false;
    file->setPlayMode(m_record.playMode, false, true);
    if (m_record.endMode != file->record().endMode)
        file->setEndMode(m_record.endMode, false, true, true);
    if (m_record.nextPlayResourceId != file->record().nextPlayResourceId)
        file->setNextPlayResourceId(m_record.nextPlayResourceId, false, true);
    return true;
}

void BaseSetting::applyYCStretch(OvProgramFileItem *file)
{
    if (m_record.enableYCStretch == file->record().enableYCStretch)
        return;
    file->record().enableYCStretch = m_record.enableYCStretch;
    if (OvRenderRectBase *rect = file->renderRect())
        rect->setYCStretch(m_record.enableYCStretch);
    file->syncToClones(OvProgramFileItem::SyncYCStretch);
    file->notifyChanged(OvProgramFileItem::ChangedYCStretch);
}

namespace {
// The change flag whose readers show the rectangle with its two switches.
constexpr qint64 geometryChanged = 0x200;
} // namespace

void BaseSetting::applyPicture(OvProgramFileItem *file)
{
    st_ProgramFileInfoStru &r = file->record();
    r.fBright = m_record.fBright;
    r.fContrast = m_record.fContrast;
    r.fSaturation = m_record.fSaturation;
    r.clipUp = m_record.clipUp;
    r.clipDown = m_record.clipDown;
    r.clipLeft = m_record.clipLeft;
    r.clipRight = m_record.clipRight;
    r.clipMode = m_record.clipMode;
    r.clipStretch = m_record.clipStretch;
    OvProgramFileLook::applyPicture(file);
}

void BaseSetting::applyMirror(OvProgramFileItem *file)
{
    file->record().vMirror = m_record.vMirror;
    file->record().hMirror = m_record.hMirror;
    OvProgramFileLook::applyMirror(file);
    file->notifyChanged(OvProgramFileItem::ChangedMirror, true);
}

void BaseSetting::applyTimeCodeSound(OvProgramFileItem *file)
{
    file->record().bTimeCodeSnd = m_record.bTimeCodeSnd;
    file->record().llTimeCodeOffset = m_record.llTimeCodeOffset;
    file->notifyChanged(TimeCodeSound, true);
}

void BaseSetting::applyOpacity(OvProgramFileItem *file)
{
    if (m_record.startAlpha != file->record().startAlpha) {
        file->record().startAlpha = m_record.startAlpha;
        OvProgramFileLook::applyAlphaChannel(file);
        file->syncToClones(OvProgramFileItem::SyncStartAlpha);
        file->notifyChanged(OvProgramFileItem::ChangedPicture);
    }
    if (differs(m_record.fAlpha, file->record().fAlpha)) {
        file->record().fAlpha = m_record.fAlpha;
        OvProgramFileLook::applyPicture(file);
        file->notifyChanged(OvProgramFileItem::ChangedPicture);
    }
}

// Announced even when unchanged, so the W6 program writes the window again.
void BaseSetting::applyLostSignal(OvProgramFileItem *file)
{
    file->record().lostSigSrcState = m_record.lostSigSrcState;
    file->syncToClones(OvProgramFileItem::SyncLostSignal);
    file->notifyChanged(OvProgramFileItem::ChangedLostSignal);
}

bool BaseSetting::applyContinueProgress()
{
    OvProgramFileItem *file = splitFile();
    if (!file)
        return false;
    if (m_record.continueProgress != file->record().continueProgress) {
        file->record().continueProgress = m_record.continueProgress;
        file->syncToClones(OvProgramFileItem::SyncContinueProgress);
        file->notifyChanged(OvProgramFileItem::ChangedContinueProgress);
    }
    return true;
}

bool BaseSetting::applySoundOutput()
{
    OvProgramFileItem *file = splitFile();
    if (!file)
        return false;
    if (m_record.soundCard != file->record().soundCard)
        file->setSoundCard(m_record.soundCard, true);
    if (m_record.soundChannelArray != file->record().soundChannelArray)
        file->setSoundChannels(m_record.soundChannelArray, true);
    return true;
}

void BaseSetting::applyOfficeOutput(OvProgramFileItem *file)
{
    auto *office = dynamic_cast<OvProgramOfficeFileItem *>(file);
    if (!office)
        return;
    if (m_record.follow != office->isFollow())
        office->setFollow(m_record.follow, false);
    if (m_record.iOutPutPixSize != office->record().iOutPutPixSize)
        office->setOutputPixSize(m_record.iOutPutPixSize);
    if (m_record.bOutputPage != office->isOutputPage())
        office->setOutputPage(m_record.bOutputPage);
}

bool BaseSetting::applySpeed()
{
    OvProgramFileItem *file = splitFile();
    if (!file)
        return false;
    PLAY_PROPERTY property = file->currentPlayProperty();
    if (differs(m_record.fSpeed, property.fSpeed)) {
        property.fSpeed = m_record.fSpeed;
        file->setPlayProperty(property, true);
    }
    return true;
}

void BaseSetting::redo()
{
    if (!findFile(m_fileGuid))
        return;
    auto has = [this](qint64 group) { return (m_flags & group) != 0; };
    // The groups that split the pre-edit cores wait; each finds the file
    // again and ends the run when it went.
    if (has(TimeCut) && !applyTimeCut())
        return;
    if (has(PlayModeAndCount) && !applyPlayModeAndCount())
        return;
    if (has(EndOfPlay) && !applyEndOfPlay())
        return;
    OvProgramFileItem *file = findFile(m_fileGuid);
    if (!file)
        return;
    if (has(YCStretch))
        applyYCStretch(file);
    if (has(Picture))
        applyPicture(file);
    if (has(Mirror))
        applyMirror(file);
    if (has(TimeCodeSound))
        applyTimeCodeSound(file);
    if (has(Opacity))
        applyOpacity(file);
    if (has(KeepAspect)) {
        // The transparent switch rides with keep aspect: it only means
        // something while the aspect is kept.
        file->record().keepAspect = m_record.keepAspect;
        file->record().transparent = m_record.transparent;
        OvProgramFileLook::applyKeepAspect(file);
        file->syncToClones(OvProgramFileItem::SyncKeepAspect | OvProgramFileItem::SyncTransparent);
        file->notifyChanged(geometryChanged);
    }
    if (has(LostSignal))
        applyLostSignal(file);
    if (has(ContinueProgress) && !applyContinueProgress())
        return;
    if (has(SoundOutput) && !applySoundOutput())
        return;
    if (!(file = findFile(m_fileGuid)))
        return;
    if (has(OfficeOutput))
        applyOfficeOutput(file);
    if (has(MainFile))
        file->setMainFile(m_record.mainfile, true);
    if (has(Speed))
        applySpeed();
}

} // namespace CmdImpl::ProgramFile
