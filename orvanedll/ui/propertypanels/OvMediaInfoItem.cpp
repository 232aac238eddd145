#include "ui/propertypanels/OvMediaInfoItem.h"

#include "ui/propertypanels/OvMediaInfoWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvShellHelpers.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QVBoxLayout>

namespace {
const QString noClone = QStringLiteral("{nullptr_guid}");
constexpr int prePlansGroupType = 8;
constexpr int lostSourceState = 6;
constexpr int failedInitState = 4;
// File kinds that may freeze on their last frame (the others have none).
constexpr int noFreezeKinds = 0x69FCBAFC;
constexpr int playListKind = 1024;
enum PlayMode { LoopForever = 0, PlayForTime = 1, PlayCount = 2 };
enum EndMode { Stop = 0, Freeze = 1, NextPrePlan = 2, ChosenPrePlan = 3, Loop = 4 };

bool isJump(const st_ProgramFileInfoStru &record)
{
    return record.endMode == NextPrePlan || record.endMode == ChosenPrePlan;
}

bool playsTimed(int type)
{
    return type == MT_Video || type == MT_Audio || type == playListKind;
}

OvMediaLibraryManager *library()
{
    return OvMediaLibraryManager::library();
}
} // namespace

OvMediaInfoItem::OvMediaInfoItem(const st_ProgramFileInfoStru &record, QWidget *parent)
    : QWidget(parent), m_record(record)
{
    setObjectName(QStringLiteral("OvMediaInfoItem"));
    resize(271, 32);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_prePlanProgress"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    OvMsgEngine::instance()->subscribe(this, nameChangedMessage);
    m_media = library() ? library()->itemById(m_record.resourceid) : nullptr;
    if (!m_media)
        return;
    m_content = new OvMediaInfoWidget(m_record, this);
    connect(m_content, &OvMediaInfoWidget::btnEndModeGroupClicked, this, &OvMediaInfoItem::showEndModeMenu);
    connect(m_content, &OvMediaInfoWidget::btnContinueClicked, this, &OvMediaInfoItem::fileContinueSetting);
    connect(m_media, &OvMediaItemBase::thumbnailChangedSignal, this, &OvMediaInfoItem::thumbnailChangedSlot);
    connect(m_media, &OvCoreMediaCreator::initStateChangedSignal, this, &OvMediaInfoItem::thumbnailChangedSlot);
    showRecord();
    layout->addWidget(m_content);
}

// The page lets its rows go from the event loop (deleteLater), never from a
// handler of their own buttons, so the content goes with its row; moving it
// out first would make it a window of its own on the way.
OvMediaInfoItem::~OvMediaInfoItem()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

bool OvMediaInfoItem::isLostOrFailed() const
{
    return m_media && (m_media->sourceState() == lostSourceState || m_media->initState() == failedInitState);
}

void OvMediaInfoItem::showRecord()
{
    const bool broken = isLostOrFailed();
    const QString colour = broken ? QStringLiteral("red") : QStringLiteral("white");
    m_content->setThumbnail(broken ? m_media->displayThumbnail() : m_media->thumbnail());
    m_content->setName(m_media->name(), colour);
    m_content->setPlayTime(playTimeText(), colour);
    m_content->setEndMode(m_record.endMode);
    m_content->setContinue(m_record.continueProgress);
}

QString OvMediaInfoItem::playTimeText() const
{
    if (m_record.enableTimeCut && m_record.playMode != PlayForTime)
        return formatDuration(m_record.endtime - m_record.starttime);
    if (m_record.playMode != LoopForever)
        return formatDuration(m_record.playtime);
    return formatDuration(m_media->record()->duration);
}

void OvMediaInfoItem::showEndModeMenu()
{
    OvMsgEngine::instance()->sendPointer(endModeMenuMessage, static_cast<void *>(this), false);
}

void OvMediaInfoItem::customEvent(QEvent *event)
{
    if (int(event->type()) != nameChangedMessage || !m_content || !m_media)
        return;
    auto *data = dynamic_cast<OvDataEvent *>(event);
    if (data && data->data() == static_cast<void *>(m_media.data()) && m_media->safeId() == m_record.resourceid)
        m_content->setName(m_media->name(), QStringLiteral("#FFFFFF"));
}

void OvMediaInfoItem::thumbnailChangedSlot()
{
    if (!m_media || !m_content)
        return;
    const QPixmap picture = m_media->displayThumbnail();
    if (isLostOrFailed())
        m_content->setThumbnail(picture);
    else
        m_content->setThumbnail(picture.scaled(OvMediaInfoWidget::thumbnailWidth, OvMediaInfoWidget::thumbnailHeight,
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QList<OvMediaInfoItem *> OvMediaInfoItem::clones()
{
    if (m_record.cloneID == noClone || !m_rows)
        return {this};
    QList<OvMediaInfoItem *> found;
    for (OvMediaInfoItem *row : *m_rows)
        if (row->m_record.cloneID == m_record.cloneID)
            found.append(row);
    if (!found.contains(this))
        found.append(this);
    return found;
}

QList<OvMediaInfoItem *> OvMediaInfoItem::others() const
{
    QList<OvMediaInfoItem *> found;
    if (m_rows)
        for (OvMediaInfoItem *row : *m_rows)
            if (row != this)
                found.append(row);
    return found;
}

void OvMediaInfoItem::fileContinueSetting(bool on)
{
    const QList<QVariantList> before = menuFields();
    for (OvMediaInfoItem *row : clones())
        row->m_record.continueProgress = on;
    sendIfChanged(before);
}

void OvMediaInfoItem::ensureFinitePlayMode(st_ProgramFileInfoStru &record)
{
    if (record.playMode != LoopForever)
        return;
    record.playMode = PlayForTime;
    if (playsTimed(record.type)) {
        record.playMode = PlayCount;
        record.playCount = 1;
    }
}

// At most one file of a pre-plan switches to another pre-plan.
void OvMediaInfoItem::resetOtherJumps()
{
    for (OvMediaInfoItem *row : others())
        if (isJump(row->m_record)) {
            row->m_record.endMode = Loop;
            row->m_record.playMode = LoopForever;
            row->m_record.nextPlayResourceId.clear();
        }
}

void OvMediaInfoItem::toggleMute()
{
    const bool unmuting = !m_record.enableaudio;
    if (unmuting && OvConfiger::instance()->value(QStringLiteral("AudioMode")).toInt() == 0)
        for (OvMediaInfoItem *row : others())
            row->m_record.enableaudio = false;
    m_record.enableaudio = unmuting;
}

void OvMediaInfoItem::setEndModeOnClones(int endMode)
{
    for (OvMediaInfoItem *row : clones()) {
        st_ProgramFileInfoStru &record = row->m_record;
        record.endMode = endMode;
        record.nextPlayResourceId.clear();
        if (endMode == Loop)
            record.playMode = LoopForever;
        else
            ensureFinitePlayMode(record);
    }
}

void OvMediaInfoItem::setMainFile()
{
    if (m_record.mainfile)
        return;
    for (OvMediaInfoItem *row : others())
        if (isJump(row->m_record)) {
            OvTipDlg::warning(this, tr("提示"), tr("已设置预案跳转文件，不支持设置其它文件为主文件"));
            return;
        }
    for (OvMediaInfoItem *row : others())
        row->m_record.mainfile = false;
    m_record.mainfile = true;
}

QList<QPair<QString, QString>> OvMediaInfoItem::jumpTargets()
{
    QList<QPair<QString, QString>> targets;
    if (!library())
        return targets;
    for (const auto &entry : library()->prePlanGroups())
        targets.append({entry.first, entry.second->safeId()});
    return targets;
}

QStringList OvMediaInfoItem::jumpTargetIds()
{
    QStringList ids;
    for (const auto &entry : jumpTargets())
        ids.append(entry.second);
    return ids;
}

// The target is the entry the menu showed: its GUID was taken when the menu
// was built, so an index past any fixed id range still finds it.
void OvMediaInfoItem::jumpTo(int index)
{
    if (!library() || !library()->groupOfType(prePlansGroupType))
        return;
    const QStringList targets = m_jumpTargets.isEmpty() ? jumpTargetIds() : m_jumpTargets;
    resetOtherJumps();
    const bool known = index >= 0 && index < targets.size();
    const QList<OvMediaInfoItem *> chain = clones();
    if (chain.size() == 1) {
        if (known)
            m_record.nextPlayResourceId = targets.at(index);
        m_record.endMode = ChosenPrePlan;
        ensureFinitePlayMode(m_record);
        return;
    }
    for (OvMediaInfoItem *row : chain) {
        st_ProgramFileInfoStru &record = row->m_record;
        record.endMode = ChosenPrePlan;
        if (playsTimed(record.type)) {
            if (record.playMode == LoopForever)
                record.playCount = 1;
            record.playMode = PlayCount;
        } else {
            record.playMode = PlayForTime;
        }
        if (known)
            record.nextPlayResourceId = targets.at(index);
    }
}

void OvMediaInfoItem::onMenuAction(int id)
{
    const QList<QVariantList> before = menuFields();
    switch (id) {
    case MuteAction: toggleMute(); break;
    case LoopAction: setEndModeOnClones(Loop); break;
    case FreezeAction: setEndModeOnClones(Freeze); break;
    case StopAction: setEndModeOnClones(Stop); break;
    case NextPrePlanAction:
        resetOtherJumps();
        setEndModeOnClones(NextPrePlan);
        break;
    case ContinueAction: fileContinueSetting(true); return;
    case FromStartAction: fileContinueSetting(false); return;
    case MainFileAction: setMainFile(); break;
    default:
        if (id >= firstTargetAction)
            jumpTo(id - firstTargetAction);
        break;
    }
    sendIfChanged(before);
}

QList<QVariantList> OvMediaInfoItem::menuFields() const
{
    QList<QVariantList> fields;
    const Rows own{const_cast<OvMediaInfoItem *>(this)};
    for (const OvMediaInfoItem *row : m_rows ? *m_rows : own) {
        const st_ProgramFileInfoStru &record = row->m_record;
        fields.append({record.endMode, record.playMode, record.playCount, record.nextPlayResourceId,
                       record.enableaudio, record.continueProgress, record.mainfile});
    }
    return fields;
}

// Only a real change becomes a command: a repeated or refused choice would
// otherwise store, relay and redraw the same records on every station.
void OvMediaInfoItem::sendIfChanged(const QList<QVariantList> &before) const
{
    if (menuFields() != before)
        sendRecords();
}

QList<st_ProgramFileInfoStru> OvMediaInfoItem::recordsToSend() const
{
    QList<st_ProgramFileInfoStru> mains;
    QList<st_ProgramFileInfoStru> rest;
    const Rows own{const_cast<OvMediaInfoItem *>(this)};
    for (const OvMediaInfoItem *row : m_rows ? *m_rows : own)
        (row->m_record.mainfile ? mains : rest).append(row->m_record);
    return mains + rest;
}

void OvMediaInfoItem::sendRecords() const
{
    if (!m_prePlan)
        return;
    OvUserCallerImpl::instance()->modifyPreplanFiles(m_prePlan->safeId(), m_prePlan->name(), recordsToSend(),
                                                     m_prePlan->invokeType());
}

bool OvMediaInfoItem::isMenuItemChecked(int id) const
{
    switch (id) {
    case MuteAction: return !m_record.enableaudio;
    case LoopAction: return m_record.playMode == LoopForever;
    case FreezeAction: return m_record.endMode == Freeze;
    case StopAction: return m_record.endMode == Stop;
    case NextPrePlanAction: return m_record.endMode == NextPrePlan;
    case ChosenPrePlanMenu: return m_record.endMode == ChosenPrePlan;
    case ContinueAction: return m_record.continueProgress;
    case FromStartAction: return !m_record.continueProgress;
    default: break;
    }
    if (id < firstTargetAction)
        return false;
    const int index = id - firstTargetAction;
    // Read through a const list: a menu asks this for each of its targets,
    // and a writable copy of the list would be copied whole each time.
    const QStringList targets = m_jumpTargets.isEmpty() ? jumpTargetIds() : m_jumpTargets;
    return index < targets.size() && targets.at(index) == m_record.nextPlayResourceId;
}

int OvMediaInfoItem::prePlanCount()
{
    OvMediaGroup *root = library() ? library()->groupOfType(prePlansGroupType) : nullptr;
    if (!root)
        return -1;
    return root->findChildren<OvMediaItemBase>([](OvMediaItemBase *item) { return item->mediaType() == MT_PrePlan; },
                                                true)
        .size();
}

bool OvMediaInfoItem::isMenuItemVisible(int id) const
{
    if (id >= firstTargetAction && m_prePlan) {
        // Counted once per menu: a menu of many targets asks for each.
        const int count = m_prePlanCount >= 0 ? m_prePlanCount : prePlanCount();
        if (count >= 0)
            return id - firstTargetAction < count;
    }
    if (id == FreezeAction)
        return (m_record.type & noFreezeKinds) == 0;
    if (id == MuteAction)
        return OvMediaKinds::typeTraits(m_record.type) & OvMediaKinds::HasSound;
    return true;
}

void OvMediaInfoItem::setPrePlan(OvPrePlanMediaItem *prePlan)
{
    m_prePlan = prePlan;
}
