// Playback of a program: play, pause, stop and seek on its core program with
// the playing flag, the core's state reports, durations, key points and the
// watch for files that hand over to a follow-up resource.
#include "programs/OvProgramItem.h"

#include "programs/OvCoreSeekReports.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramLog.h"
#include "stage/OvRenderRectBase.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneProgram.h"

#include <algorithm>

namespace {

constexpr qint64 shortestDuration = 10000;
constexpr qint64 endWarning = 2000;
// Media kinds that end without a run to cut short: picture and play list.
constexpr unsigned long stillKinds = 0x4 | 0x400;

} // namespace

void OvProgramItem::setProgramPlaying(bool playing)
{
    m_info.runtime_bAutoPlay = playing;
    followKeyFrames(playing);
}

HRESULT OvProgramItem::play(qint64 clock)
{
    const HRESULT result = m_core ? m_core->Play(clock) : S_FALSE;
    if (SUCCEEDED(result))
        setProgramPlaying(true);
    return result;
}

HRESULT OvProgramItem::pause(qint64 clock)
{
    const HRESULT result = m_core ? m_core->Pause(clock) : S_FALSE;
    if (SUCCEEDED(result))
        setProgramPlaying(false);
    return result;
}

HRESULT OvProgramItem::stop(qint64)
{
    const HRESULT result = m_core ? m_core->Stop(0) : S_FALSE;
    if (SUCCEEDED(result)) {
        setProgramPlaying(false);
        sendPlayAction(StateStopped);
    }
    return result;
}

HRESULT OvProgramItem::seek(qint64 position, qint64 clock)
{
    m_seeked = false;
    m_instructions.restartAt(position);
    if (!m_core)
        return S_FALSE;
    m_seekReportsSeen = OvCoreSeekReports::count(m_core);
    const HRESULT result = m_core->Seek(position, clock);
    if (FAILED(result))
        m_seeked = true;
    return result;
}

bool OvProgramItem::waitForCoreSeek(int timeoutMs)
{
    if (m_seeked || !m_core)
        return true;
    if (!OvCoreSeekReports::waitPast(m_core, m_seekReportsSeen, timeoutMs))
        return false;
    m_seeked = true;
    return true;
}

std::vector<IOrvaneMedia *> OvProgramItem::coresOf(const QList<OvProgramFileItem *> &files) const
{
    std::vector<IOrvaneMedia *> cores;
    for (OvProgramFileItem *file : files)
        cores.push_back(file ? file->coreObj() : nullptr);
    return cores;
}

HRESULT OvProgramItem::playEx(bool flag, const QList<OvProgramFileItem *> &files, qint64 clock)
{
    std::vector<IOrvaneMedia *> cores = coresOf(files);
    const HRESULT result = m_core ? m_core->PlayFile(clock, flag, int32_t(cores.size()), cores.data()) : S_FALSE;
    if (SUCCEEDED(result))
        setProgramPlaying(flag);
    return result;
}

HRESULT OvProgramItem::pauseEx(bool flag, const QList<OvProgramFileItem *> &files, qint64 clock)
{
    std::vector<IOrvaneMedia *> cores = coresOf(files);
    const HRESULT result = m_core ? m_core->PauseFile(clock, flag, int32_t(cores.size()), cores.data()) : S_FALSE;
    if (SUCCEEDED(result))
        setProgramPlaying(!flag);
    return result;
}

HRESULT OvProgramItem::seekEx(qint64 position, const QList<OvProgramFileItem *> &files, qint64 clock)
{
    if (files.isEmpty())
        return pause(clock);
    std::vector<IOrvaneMedia *> cores = coresOf(files);
    return m_core ? m_core->SeekFile(position, clock, int32_t(cores.size()), cores.data()) : S_FALSE;
}

HRESULT OvProgramItem::playWithRender(bool flag, QList<OvRenderRectBase *> rects, qint64 clock)
{
    return renderAction(true, flag, std::move(rects), clock);
}

HRESULT OvProgramItem::pauseWithRender(bool flag, QList<OvRenderRectBase *> rects, qint64 clock)
{
    return renderAction(false, flag, std::move(rects), clock);
}

HRESULT OvProgramItem::renderAction(bool play, bool flag, QList<OvRenderRectBase *> rects, qint64 clock)
{
    rects.removeAll(nullptr);
    std::vector<IOrvaneRenderItem *> items;
    for (OvRenderRectBase *rect : rects) {
        if (rect->renderItem())
            items.push_back(rect->renderItem());
    }
    HRESULT result = S_FALSE;
    if (m_core) {
        result = play ? m_core->PlayEx(flag, items.data(), int32_t(items.size()), clock)
                      : m_core->PauseEx(flag, items.data(), int32_t(items.size()), clock);
    }
    if (FAILED(result)) {
        qCDebug(lcProgram) << "Error" << (play ? "playing" : "pausing") << "render items of" << m_info.name
                           << "code" << result;
        return result;
    }
    // The core shows the items with the action: only the flags follow.
    for (OvRenderRectBase *rect : rects)
        rect->setVisible(true, false);
    setProgramPlaying(play);
    return result;
}

qint64 OvProgramItem::getProgress()
{
    int64_t progress = 0;
    if (m_core && SUCCEEDED(m_core->GetProgress(&progress)))
        m_info.runtime_progress = progress;
    return m_info.runtime_progress;
}

OvProgramItem::CurState OvProgramItem::curState()
{
    if (m_coreState == CorePlaying)
        return StatePlaying;
    return getProgress() == 0 ? StateStopped : StatePaused;
}

qint64 OvProgramItem::duration()
{
    int64_t length = 0;
    if (m_core && SUCCEEDED(m_core->GetDuration(&length)))
        m_info.duration = length;
    return m_info.duration;
}

void OvProgramItem::setDuration(qint64 duration)
{
    if (m_core)
        m_core->SetDuration(duration);
    m_info.duration = duration;
}

qint64 OvProgramItem::getMinDuration() const
{
    qint64 shortest = shortestDuration;
    for (const LayerPtr &layer : m_layers)
        shortest = qMax(shortest, layer->minDuration());
    return shortest;
}

bool OvProgramItem::hasLabel(const QString &name) const
{
    for (const OvControlItem *label : m_labels)
        if (label->name() == name)
            return true;
    return false;
}

qint64 OvProgramItem::getControlLabelTime(const QString &label) const
{
    const QString wanted = label.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (const OvControlItem *each : m_labels)
        if (each->name().trimmed() == wanted)
            return each->offsetTime();
    return -1;
}

QSet<QString> OvProgramItem::getLabelsName() const
{
    QSet<QString> names;
    for (const OvControlItem *label : m_labels) {
        const QString name = label->name().trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

std::vector<qint64> OvProgramItem::gatherAllKeyPoints() const
{
    std::vector<qint64> points;
    for (const LayerPtr &layer : getLayers())
        layer->gatherKeyPoints(points);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

void OvProgramItem::reportCoreState(int state)
{
    m_coreState = state;
    switch (state) {
    case CoreSeeked:
        m_seeked = true;
        break;
    case CorePaused:
        sendPlayAction(StatePaused);
        break;
    case CorePlaying:
        sendPlayAction(StatePlaying);
        break;
    case CoreStopped:
        sendPlayAction(StateStopped);
        break;
    default:
        break;
    }
    OvMsgEngine::instance()->sendPointer(this, MsgStateReported,
                                         std::shared_ptr<void>(this, [](void *) {}), true);
}

void OvProgramItem::sendPlayAction(CurState code)
{
    OvMsgEngine::instance()->sendMessage(this, MsgPlayAction, std::make_pair(int(code), guid()), false);
}

void OvProgramItem::watchFileEnds()
{
    const QList<OvProgramFileItem *> files = getAllFiles();
    for (OvProgramFileItem *file : files) {
        const st_ProgramFileInfoStru &record = file->record();
        const qint64 before = file->cachedPosition();
        const qint64 after = file->refreshPosition();
        if (record.endMode != 2 && record.endMode != 3)
            continue;
        const qint64 length = file->playDuration();
        const bool entersLastSeconds = length - before >= endWarning && length - after < endWarning;
        if (length > endWarning && !entersLastSeconds)
            continue;
        if (!OvSafeObjectRegistry::instance()->contains(record.nextPlayResourceId))
            continue;
        if ((file->mediaType() & ~stillKinds) == 0)
            continue;
        for (OvProgramFileItem *other : files) {
            if (other == file || other->playState() != OvProgramFileItem::Playing)
                continue;
            other->record().playMode = 2;
            other->record().playCount = 1;
        }
    }
}
