#include "stage/OvRenderCutController.h"

#include "stage/OvFadeInOutEffector.h"

#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageLog.h"

#include "media/OvProgramFileItemBase.h"
#include "media/OvRenderRectOwner.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvSwitchDetector.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <typeinfo>

struct OvRenderCutController::CutBatch
{
    QList<QSharedPointer<EffectTask>> tasks;   // in render-item order once started
    std::function<void()> allDone;
    int unfinished = 0;
    bool started = false;
    bool completed = false;
    QTimer *limit = nullptr;
};

namespace {

bool existed(const OvRenderRectBase *rect, int id)
{
    OvRenderRectManager *rects = OvRenderRectManager::existing();
    return rects && rects->renderRectExisted(rect, id);
}

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The switch detector asks whether a cut runs; without a controller none does.
const bool cutProbeInstalled = (OvSwitchDetector::setCutProbe([] {
    const OvRenderCutController *controller = OvRenderCutController::existing();
    return controller && controller->hasEffects();
}), true);

} // namespace

OvRenderCutController::OvRenderCutController()
{
    if (const QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

OvRenderCutController::~OvRenderCutController()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

bool OvRenderCutController::alive(const EffectTask &task) const
{
    return existed(task.rect, task.rectId);
}

void OvRenderCutController::addEffect(OvRenderRectBase *rect, qint64 duration, std::function<void()> onFinished)
{
    OvRenderRectManager *rects = OvRenderRectManager::existing();
    if (!rect || !rects || !rects->renderRectExisted(rect, rect->id()))
        return;
    {
        QMutexLocker locker(&m_mutex);
        IOrvaneRenderItem *key = rect->renderItem();
        // A rectangle takes part in one effect at a time: the first request wins.
        if (m_tasks.contains(key))
            return;
        auto task = QSharedPointer<EffectTask>::create();
        task->rect = rect;
        task->rectId = rect->id();
        task->item = key;
        task->onFinished = std::move(onFinished);
        task->endTime = duration > 0 ? duration + fadeMarginMs : 0;
        task->effectType = duration > 0 ? RenderSwitchFadeInOut : RenderSwitchCut;
        task->registered = rects->getSharedRenderRectByRenderItem(key);
        for (const std::shared_ptr<OvRenderEffectorBase> &effector : rect->effectorList()) {
            if (effector->type() == task->effectType)
                task->own = effector;
            else if (effector->keepsRestingLevels())
                task->others.append(effector);
        }
        if (!m_collecting)
            m_collecting = std::make_shared<CutBatch>();
        task->batch = m_collecting;
        m_collecting->tasks.append(task);
        m_tasks.insert(key, task);
        reindex();
        askNotices(key);
    }
    OvMsgEngine::instance()->subscribe(this, OvRenderRectManager::MsgRemoved, rect);
}

bool OvRenderCutController::setBaseTime(qint64 time)
{
    if (time <= 0) {
        IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
        int64_t next = 0;
        if (player && SUCCEEDED(player->GetNextFrameTime(0, &next)))
            time = next;
    }
    QMutexLocker locker(&m_mutex);
    m_baseTime = time;
    if (m_collecting) {
        for (const QSharedPointer<EffectTask> &task : std::as_const(m_collecting->tasks)) {
            task->startTime += time;
            task->endTime += time;
        }
    }
    return true;
}

qint64 OvRenderCutController::lastEffectEnd() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastEffectEnd;
}

qint64 OvRenderCutController::lastCompletion() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastCompletion;
}

qint64 OvRenderCutController::baseTime() const
{
    QMutexLocker locker(&m_mutex);
    return m_baseTime;
}

void OvRenderCutController::start(std::function<void()> allDone)
{
    std::shared_ptr<CutBatch> batch;
    {
        QMutexLocker locker(&m_mutex);
        batch = m_collecting ? std::move(m_collecting) : std::make_shared<CutBatch>();
        m_collecting.reset();
        batch->allDone = std::move(allDone);
        std::sort(batch->tasks.begin(), batch->tasks.end(),
                  [](const auto &a, const auto &b) { return std::less<IOrvaneRenderItem *>()(a->item, b->item); });
        for (const QSharedPointer<EffectTask> &task : std::as_const(batch->tasks))
            prepareEffect(*task);
        batch->unfinished = batch->tasks.size();
    }
    dispatch(batch);
}

void OvRenderCutController::prepareEffect(EffectTask &task)
{
    // Every callback is kept behind the rectangle's liveness: the callback
    // of a rectangle removed during the switch does nothing.
    const QPointer<OvRenderCutController> self(this);
    auto guarded = [self, rect = task.rect, id = task.rectId, previous = std::move(task.onFinished)](
                       const std::function<void(OvRenderRectBase *)> &levels) {
        return [self, rect, id, previous, levels] {
            if (!self || !existed(rect, id))
                return;
            if (levels)
                levels(rect);
            if (previous)
                previous();
        };
    };
    if (task.endTime - task.startTime <= 0 || !alive(task)) {
        task.onFinished = guarded({});
        return;
    }
    OvRenderRectBase *rect = task.rect;
    const int direction = rect->info().switchFlag;
    const std::shared_ptr<OvRenderEffectorBase> fader = rect->switchEffector(RenderSwitchFadeInOut);
    if (!fader) {
        task.onFinished = guarded({});
        return;
    }
    const bool volumeOn = fader->isVolumeEnabled();
    const bool alphaOn = fader->isAlphaEnabled();
    SWITCH_EFFECT_STATE from, to;
    float alpha = 1.0f;
    int volume = 100;
    // A program's media object fades from and to its own levels.
    if (auto *media = dynamic_cast<OvProgramFileItemBase *>(rect->info().owner)) {
        VIDEO_PROPERTY property{};
        if (direction == st_RenderRectInfo::SwitchIn && media->getVideoProperty(property))
            alpha = property.alpha;
        if (const auto *file = dynamic_cast<const OvProgramFileItem *>(media)) {
            volume = int(file->record().iVolume);
            if (direction == st_RenderRectInfo::SwitchOut)
                alpha = file->record().fAlpha;
        }
    }
    if (direction == st_RenderRectInfo::SwitchIn) {
        from.videoProperty.alpha = alphaOn ? 0.0f : alpha;
        if (alphaOn)
            rect->resetEffectAlpha(0.0f);
        from.volume = volumeOn ? 0 : volume;
        to.videoProperty.alpha = alpha;
        to.volume = volume;
    } else if (direction == st_RenderRectInfo::SwitchOut) {
        from.videoProperty.alpha = alpha;
        from.volume = volume;
        to.videoProperty.alpha = alphaOn ? 0.0f : alpha;
        to.volume = volumeOn ? 0 : volume;
    }
    fader->addKeyframe(0, from);
    fader->addKeyframe(task.endTime - task.startTime, to);
    const float endAlpha = to.videoProperty.alpha;
    task.onFinished = guarded([endAlpha](OvRenderRectBase *shown) {
        if (const auto fade = shown->switchEffector(RenderSwitchFadeInOut))
            fade->setCurrentAlpha(endAlpha);
    });
}

void OvRenderCutController::dispatch(const std::shared_ptr<CutBatch> &batch)
{
    if (batch->tasks.isEmpty()) {
        batch->completed = true;
        {
            QMutexLocker locker(&m_mutex);
            if (m_running.isEmpty() && !m_collecting)
                m_baseTime = 0;
        }
        if (batch->allDone)
            batch->allDone();
        return;
    }
    for (const QSharedPointer<EffectTask> &task : std::as_const(batch->tasks)) {
        if (alive(*task) && task->rect->info().switchFlag == st_RenderRectInfo::SwitchOut)
            task->rect->setFrameVisible(OvRenderRectBase::Border, false);
    }
    batch->limit = new QTimer(this);
    batch->limit->setSingleShot(true);
    const std::weak_ptr<CutBatch> weak = batch;
    connect(batch->limit, &QTimer::timeout, this, [this, weak] {
        if (const auto held = weak.lock())
            completeBatch(held, true);
    });
    batch->limit->start(m_waitLimitMs);
    QMutexLocker locker(&m_mutex);
    batch->started = true;
    for (const QSharedPointer<EffectTask> &task : std::as_const(batch->tasks)) {
        task->started = true;
        fixFade(*task);
        m_unseen.remove(task->item);
    }
    reindex();
    m_running.append(batch);
}

void OvRenderCutController::fixFade(EffectTask &task)
{
    // Only the fade itself, with nothing else to step: its keyframes and
    // switches no longer change once its batch has started.
    task.fixedFade = false;
    if (!task.own || !task.others.isEmpty())
        return;
    const OvRenderEffectorBase &own = *task.own;
    if (typeid(own) != typeid(OvFadeInOutEffector) || !task.own->firstSpan(task.span))
        return;
    task.alphaOn = task.own->isAlphaEnabled();
    task.volumeOn = task.own->isVolumeEnabled();
    task.fixedFade = true;
}

bool OvRenderCutController::notifyRenderObject(IOrvaneRenderItem *item, int, qint64 time, SWITCH_EFFECT_STATE *out)
{
    QMutexLocker locker(&m_mutex);
    const Notice *notice = lookUp(item);
    if (!notice || !notice->started) {
        if (out && m_unseen.contains(item))
            out->videoProperty.alpha = 0.0f;
        return true;
    }
    // The rectangle itself is not touched here; one the registry let go of
    // ends its task.
    if (notice->registered.expired()) {
        finishTask(item);
        return false;
    }
    if (!notice->fixedFade)
        return stepTask(*notice->task, item, time, out);
    if (time < notice->startTime)
        return true;
    if (time < notice->endTime) {
        if (out)
            OvFadeInOutEffector::levelsAt(notice->span, time - notice->startTime, notice->alphaOn, notice->volumeOn,
                                          out);
        return true;
    }
    // The last step leaves the fade's end levels in its effector.
    notice->task->own->step(time - notice->startTime, out);
    m_lastEffectEnd = time;
    finishTask(item);
    return true;
}

bool OvRenderCutController::stepTask(EffectTask &task, IOrvaneRenderItem *item, qint64 time, SWITCH_EFFECT_STATE *out)
{
    // Resting levels are the picture's: at rest a rectangle plays its
    // media's own sound level, which the core keeps.
    if (!task.others.isEmpty()) {
        const int32_t volume = out ? out->volume : 0;
        for (const std::shared_ptr<OvRenderEffectorBase> &effector : std::as_const(task.others))
            effector->step(-1, out);
        if (out)
            out->volume = volume;
    }
    if (time < task.startTime)
        return true;
    if (task.own)
        task.own->step(std::max<qint64>(time - task.startTime, 0), out);
    if (time >= task.endTime) {
        m_lastEffectEnd = time;
        finishTask(item);
    }
    return true;
}

// Under the lock: the item's task leaves the map and ends on the main thread.
void OvRenderCutController::finishTask(IOrvaneRenderItem *item)
{
    const QSharedPointer<EffectTask> task = m_tasks.take(item);
    reindex();
    askNotices(item);
    InvokerHelper::postAction(InvokerHelper::instance(), [self = QPointer<OvRenderCutController>(this), task] {
        if (self)
            self->finishOnMain(task);
    });
}

QSharedPointer<OvRenderCutController::EffectTask> OvRenderCutController::takeTask(IOrvaneRenderItem *item)
{
    QMutexLocker locker(&m_mutex);
    QSharedPointer<EffectTask> task = m_tasks.take(item);
    reindex();
    return task;
}

void OvRenderCutController::finishEffect(OvRenderRectBase *rect)
{
    QSharedPointer<EffectTask> task;
    {
        QMutexLocker locker(&m_mutex);
        for (auto it = m_tasks.begin(); it != m_tasks.end(); ++it) {
            if (it.value()->rect == rect) {
                task = it.value();
                m_tasks.erase(it);
                reindex();
                break;
            }
        }
    }
    if (!task)
        return;
    if (onMainThread()) {
        finishOnMain(task);
        return;
    }
    InvokerHelper::postAction(InvokerHelper::instance(), [self = QPointer<OvRenderCutController>(this), task] {
        if (self)
            self->finishOnMain(task);
    });
}

void OvRenderCutController::finishOnMain(const QSharedPointer<EffectTask> &task)
{
    if (alive(*task)) {
        for (const std::shared_ptr<OvRenderEffectorBase> &effector : task->rect->effectorList()) {
            if (effector->type() == task->effectType)
                effector->reset();
        }
    }
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->unsubscribeSender(this, OvRenderRectManager::MsgRemoved, task->rect);
    const std::shared_ptr<CutBatch> batch = task->batch.lock();
    if (!batch || batch->completed)
        return;
    if (--batch->unfinished <= 0 && batch->started)
        completeBatch(batch, false);
}

void OvRenderCutController::completeBatch(const std::shared_ptr<CutBatch> &batch, bool timedOut)
{
    if (batch->completed)
        return;
    batch->completed = true;
    if (IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player()) {
        int64_t now = 0;
        if (SUCCEEDED(player->GetFrameTime(&now)))
            m_lastCompletion = now;
    }
    if (batch->limit) {
        batch->limit->stop();
        batch->limit->deleteLater();
        batch->limit = nullptr;
    }
    if (timedOut) {
        int left = 0;
        for (const QSharedPointer<EffectTask> &task : std::as_const(batch->tasks)) {
            if (takeTask(task->item) == task) {
                ++left;
                if (OvMsgEngine *bus = OvMsgEngine::existing())
                    bus->unsubscribeSender(this, OvRenderRectManager::MsgRemoved, task->rect);
            }
        }
        qCWarning(lcStage, "switch effects still running after %d ms: %d of %d ended by force", m_waitLimitMs, left,
                  int(batch->tasks.size()));
    }
    for (const QSharedPointer<EffectTask> &task : std::as_const(batch->tasks)) {
        if (task->onFinished)
            task->onFinished();
    }
    std::function<void()> allDone;
    {
        QMutexLocker locker(&m_mutex);
        m_running.removeAll(batch);
        if (m_running.isEmpty() && !m_collecting)
            m_baseTime = 0;
        allDone = std::move(batch->allDone);
    }
    if (allDone)
        allDone();
}

bool OvRenderCutController::hasEffects() const
{
    QMutexLocker locker(&m_mutex);
    return !m_tasks.isEmpty() || !m_running.isEmpty();
}

void OvRenderCutController::customEvent(QEvent *event)
{
    if (int(event->type()) != OvRenderRectManager::MsgRemoved)
        return;
    if (const auto *message = dynamic_cast<const OvDataEvent *>(event)) {
        auto *rect = static_cast<OvRenderRectBase *>(message->data());
        {
            // The rectangle may be going: it is compared, not asked.
            QMutexLocker locker(&m_mutex);
            for (auto held = m_unseen.begin(); held != m_unseen.end();)
                held = held.value() == rect ? m_unseen.erase(held) : std::next(held);
        }
        finishEffect(rect);
    }
}

void OvRenderCutController::holdUnseen(OvRenderRectBase *rect)
{
    if (!rect)
        return;
    rect->resetEffectAlpha(0.0f);
    IOrvaneRenderItem *item = rect->renderItem();
    if (!item)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_unseen.insert(item, rect);
        askNotices(item);
    }
    OvMsgEngine::instance()->subscribe(this, OvRenderRectManager::MsgRemoved, rect);
}

void OvRenderCutController::releaseUnseen(OvRenderRectBase *rect)
{
    if (!rect)
        return;
    // It rests at its file's own opacity again, not at full.
    float alpha = 1.0f;
    VIDEO_PROPERTY picture{};
    if (auto *media = dynamic_cast<OvProgramFileItemBase *>(rect->info().owner))
        if (media->getVideoProperty(picture))
            alpha = picture.alpha;
    rect->resetEffectAlpha(alpha);
    QMutexLocker locker(&m_mutex);
    IOrvaneRenderItem *item = rect->renderItem();
    m_unseen.remove(item);
    askNotices(item);
}

void OvRenderCutController::reindex()
{
    // The map iterates in key order, so the arrays come out sorted.
    m_keys.clear();
    m_notices.clear();
    m_keys.reserve(size_t(m_tasks.size()));
    m_notices.reserve(size_t(m_tasks.size()));
    for (auto it = m_tasks.cbegin(); it != m_tasks.cend(); ++it) {
        EffectTask *task = it.value().data();
        m_keys.push_back(it.key());
        Notice notice;
        notice.task = task;
        notice.started = task->started;
        notice.fixedFade = task->started && task->fixedFade;
        notice.alphaOn = task->alphaOn;
        notice.volumeOn = task->volumeOn;
        notice.startTime = task->startTime;
        notice.endTime = task->endTime;
        notice.span = task->span;
        notice.registered = task->registered;
        m_notices.push_back(std::move(notice));
    }
}

const OvRenderCutController::Notice *OvRenderCutController::lookUp(IOrvaneRenderItem *item) const
{
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), item, std::less<IOrvaneRenderItem *>());
    return found != m_keys.end() && *found == item ? &m_notices[size_t(found - m_keys.begin())] : nullptr;
}

// Under the lock: the player asks about an item on every frame only while it
// has an effect or is held unseen. Items that are going are not asked: the
// player forgets them as they leave it.
void OvRenderCutController::askNotices(IOrvaneRenderItem *item)
{
    if (item)
        item->SetHostNotices(m_tasks.contains(item) || m_unseen.contains(item) ? 1 : 0);
}

bool OvRenderCutController::isHeldUnseen(OvRenderRectBase *rect) const
{
    QMutexLocker locker(&m_mutex);
    return rect && m_unseen.contains(rect->renderItem());
}
