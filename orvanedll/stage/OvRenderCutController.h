#pragma once
// Runs the switch effects of a program switch. A switcher (the stage's cut
// and black, the media replacements) hands it the rectangles that must fade
// or cut, each with a length and an optional callback, fixes the common start
// on the player clock and starts the batch with a callback for its end. From
// then on the player core drives the effects: while it draws a render item it
// asks (notifyRenderObject, on its own thread) for the item's levels of that
// frame, and the controller answers from the rectangle's switch effector and
// ends the rectangle's effect when its time is over.
//
// Every start makes a batch of its own with its own tasks and completion, so
// a second switch started while the first still runs never takes over the
// first one's completion. A batch completes on the main thread as soon as its
// last effect has ended (an event handed over by the player thread, no
// waiting loop), or after the wait limit when the core stops asking. What an
// ended effect leaves to do (resetting its effectors, dropping its bus
// subscription) runs on the main thread too: the core holds the item while it
// asks, so nothing calls back into it from inside the notice.
//
// addEffect, setBaseTime and start on the main thread; notifyRenderObject on
// player threads; hasEffects and finishEffect from any thread.
#include "stage/OvRenderEffectorBase.h"
#include "stage/SwitchEffectState.h"

#include "singleton/Instance.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct IOrvaneRenderItem;
class OvRenderRectBase;
class QTimer;

class OvRenderCutController : public QObject, public Instance<OvRenderCutController>
{
public:
    // A fade runs over its length and this margin, so that it reaches its
    // end level exactly when the task ends.
    static constexpr qint64 fadeMarginMs = 200;
    // The longest a batch waits for effects the core no longer steps.
    static constexpr int waitLimitMs = 60000;

    struct CutBatch;
    struct EffectTask
    {
        // What a notice reads comes first, in one cache line: every drawn
        // render item of every frame of a switch reads it.
        bool started = false;   // its batch has started (under the mutex)
        qint64 startTime = 0;
        qint64 endTime = 0;
        // The rectangle's effectors, taken once: the task's own and the
        // others that keep resting levels, which a notice writes.
        std::shared_ptr<OvRenderEffectorBase> own;
        // The registry's rectangle, to tell on the player thread that the
        // registry let it go.
        std::weak_ptr<OvRenderRectBase> registered;
        QList<std::shared_ptr<OvRenderEffectorBase>> others;
        OvRenderRectBase *rect = nullptr;   // borrowed; alive while (rect, rectId) is registered
        int rectId = 0;
        IOrvaneRenderItem *item = nullptr;
        std::function<void()> onFinished;
        RenderSwitchEffectType effectType = RenderSwitchCut;
        std::weak_ptr<CutBatch> batch;
        // A plain fade's span and switches, fixed when its batch starts (under
        // the mutex): its notices work out the levels from them alone.
        bool fixedFade = false;
        bool alphaOn = false, volumeOn = false;
        OvRenderEffectorBase::Span span;
    };

    bool deleteAtRelease = true;

    OvRenderCutController();
    ~OvRenderCutController() override;

    void addEffect(OvRenderRectBase *rect, qint64 duration, std::function<void()> onFinished);
    // A time of 0 or less is the player core's next frame time; always true.
    bool setBaseTime(qint64 time);
    void start(std::function<void()> allDone);
    // The player core's notice for one render item of one frame; true unless
    // the item's rectangle has gone.
    bool notifyRenderObject(IOrvaneRenderItem *item, int reserved, qint64 time, SWITCH_EFFECT_STATE *out);
    void finishEffect(OvRenderRectBase *rect);
    // A rectangle that will fade in keeps out of sight until its fade
    // starts: its fade starts from 0 and the core draws it with no opacity
    // meanwhile. It ends when the
    // rectangle's fade starts or the rectangle goes.
    void holdUnseen(OvRenderRectBase *rect);
    // Shows a held rectangle again without a fade (its replacement ended
    // without one).
    void releaseUnseen(OvRenderRectBase *rect);
    bool isHeldUnseen(OvRenderRectBase *rect) const;
    // True while an effect is listed or a started batch has not completed.
    bool hasEffects() const;
    // The base time of the batch being collected or last started; 0 idle.
    qint64 baseTime() const;
    // The player time of the notice that ended the latest effect.
    qint64 lastEffectEnd() const;
    // The player's frame time when the latest batch completed.
    qint64 lastCompletion() const;
    // The batch wait limit, for tests of a core that stops asking.
    void setWaitLimit(int ms) { m_waitLimitMs = ms; }

protected:
    void customEvent(QEvent *event) override;

private:
    bool alive(const EffectTask &task) const;
    void prepareEffect(EffectTask &task);
    void dispatch(const std::shared_ptr<CutBatch> &batch);
    // Takes the task out of the table; the caller finishes it on the main thread.
    QSharedPointer<EffectTask> takeTask(IOrvaneRenderItem *item);
    // With the mutex held.
    void finishTask(IOrvaneRenderItem *item);
    void finishOnMain(const QSharedPointer<EffectTask> &task);
    void completeBatch(const std::shared_ptr<CutBatch> &batch, bool timedOut);

    // What a notice reads of a task, copied from it, so that a notice of a
    // running fade touches one entry beside the sorted keys.
    struct Notice
    {
        EffectTask *task = nullptr;   // borrowed: m_tasks keeps it alive
        bool started = false;
        bool fixedFade = false;
        bool alphaOn = false, volumeOn = false;
        qint64 startTime = 0, endTime = 0;
        OvRenderEffectorBase::Span span;
        std::weak_ptr<OvRenderRectBase> registered;
    };

    void askNotices(IOrvaneRenderItem *item);
    // With the mutex held, after every change of m_tasks or of a task.
    void reindex();
    // With the mutex held: the item's notice entry, or null.
    const Notice *lookUp(IOrvaneRenderItem *item) const;
    // With the mutex held: a started task whose levels its effectors step.
    bool stepTask(EffectTask &task, IOrvaneRenderItem *item, qint64 time, SWITCH_EFFECT_STATE *out);
    // With the mutex held, as its batch starts.
    static void fixFade(EffectTask &task);

    // Never held across a call that could come back into the controller:
    // what runs under it is the controller's own tables, the effectors and
    // the core's notice requests (queued to its render thread). A plain
    // mutex, since every notice takes it.
    mutable QMutex m_mutex;
    QMap<IOrvaneRenderItem *, QSharedPointer<EffectTask>> m_tasks;
    // The same tasks by item in one sorted array of keys and their notice
    // entries beside it, for the notices: the map's nodes lie scattered
    // among the tasks' own allocations, and a notice comes for every drawn
    // render item of every frame.
    std::vector<IOrvaneRenderItem *> m_keys;
    std::vector<Notice> m_notices;
    // Held out of sight until their fade starts, with their rectangles.
    QMap<IOrvaneRenderItem *, const OvRenderRectBase *> m_unseen;
    std::shared_ptr<CutBatch> m_collecting;
    QList<std::shared_ptr<CutBatch>> m_running;
    qint64 m_baseTime = 0;
    qint64 m_lastEffectEnd = 0;
    qint64 m_lastCompletion = 0;
    int m_waitLimitMs = waitLimitMs;
};
