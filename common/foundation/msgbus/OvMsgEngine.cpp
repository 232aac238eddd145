#include "msgbus/OvMsgEngine.h"

#include "invoker/OvThreadHandOver.h"
#include "logging/OvLogging.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgSignal.h"
#include "msgbus/OvStringDataEvent.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {
bool onCallerThread(const QObject *receiver)
{
    return receiver->thread() == QThread::currentThread();
}
}

OvMsgEngine::OvMsgEngine()
{
    OvThreadHandOver::watchEventDelivery();
    // The engine belongs to the main thread, whoever asks for it first.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && thread() != app->thread())
        moveToThread(app->thread());
    qCDebug(lcOrvane, "OvMsgEngine!");
}

OvMsgEngine::~OvMsgEngine()
{
    Lock lock(mutex);
    subscriptionsById.clear();
    idsByReceiver.clear();
    signalsById.clear();
}

bool OvMsgEngine::isValidId(int id)
{
    return id >= QEvent::User && id <= QEvent::MaxUser;
}

// --- subscriptions ---------------------------------------------------------

OvMsgEngine::Subscription *OvMsgEngine::Subscribers::find(const QObject *receiver)
{
    return const_cast<Subscription *>(static_cast<const Subscribers *>(this)->find(receiver));
}

const OvMsgEngine::Subscription *OvMsgEngine::Subscribers::find(const QObject *receiver) const
{
    auto entry = byReceiver.find(receiver);
    return entry == byReceiver.end() ? nullptr : &*entry->second;
}

OvMsgEngine::Subscription &OvMsgEngine::Subscribers::add(QObject *receiver)
{
    inOrder.emplace_back();
    inOrder.back().receiver = receiver;
    byReceiver.emplace(receiver, std::prev(inOrder.end()));
    return inOrder.back();
}

void OvMsgEngine::Subscribers::remove(const QObject *receiver)
{
    auto entry = byReceiver.find(receiver);
    if (entry == byReceiver.end())
        return;
    inOrder.erase(entry->second);
    byReceiver.erase(entry);
}

bool OvMsgEngine::subscribe(QObject *receiver, int id, const QObject *sender)
{
    if (!receiver)
        return false;
    if (!isValidId(id)) {
        qCWarning(lcOrvane, "OvMsgEngine: refused subscription to id %d outside the user event range", id);
        return false;
    }
    Lock lock(mutex);
    Subscribers &subscribers = subscriptionsById[id];
    Subscription *found = subscribers.find(receiver);
    if (found) {
        if (sender && std::find(found->senders.begin(), found->senders.end(), sender) == found->senders.end())
            found->senders.push_back(sender);
    } else {
        Subscription &added = subscribers.add(receiver);
        if (sender)
            added.senders.push_back(sender);
    }
    const bool firstId = idsByReceiver.find(receiver) == idsByReceiver.end();
    std::vector<int> &ids = idsByReceiver[receiver];
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    if (firstId)
        watch(receiver);
    return true;
}

void OvMsgEngine::dropSubscription(QObject *receiver, int id)
{
    auto list = subscriptionsById.find(id);
    if (list == subscriptionsById.end())
        return;
    list->second.remove(receiver);
    if (list->second.inOrder.empty())
        subscriptionsById.erase(list);
}

void OvMsgEngine::unsubscribe(QObject *receiver, int id)
{
    if (!receiver)
        return;
    Lock lock(mutex);
    dropSubscription(receiver, id);
    dropIdOfReceiver(receiver, id);
}

void OvMsgEngine::unsubscribeSender(QObject *receiver, int id, const QObject *sender)
{
    if (!sender) {
        unsubscribe(receiver, id);
        return;
    }
    Lock lock(mutex);
    auto list = subscriptionsById.find(id);
    if (list == subscriptionsById.end())
        return;
    Subscription *found = list->second.find(receiver);
    // An unfiltered subscription stays unfiltered.
    if (!found || found->senders.empty())
        return;
    auto entry = std::find(found->senders.begin(), found->senders.end(), sender);
    if (entry != found->senders.end())
        found->senders.erase(entry);
    if (!found->senders.empty())
        return;
    // The last sender gone: the subscription goes (it does not widen).
    dropSubscription(receiver, id);
    dropIdOfReceiver(receiver, id);
}

void OvMsgEngine::dropIdOfReceiver(QObject *receiver, int id)
{
    auto entry = idsByReceiver.find(receiver);
    if (entry == idsByReceiver.end())
        return;
    std::vector<int> &ids = entry->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (!ids.empty())
        return;
    idsByReceiver.erase(entry);
    unwatch(receiver);
}

void OvMsgEngine::removeReceiver(QObject *receiver)
{
    Lock lock(mutex);
    auto entry = idsByReceiver.find(receiver);
    if (entry == idsByReceiver.end())
        return;
    const std::vector<int> ids = entry->second;
    for (int id : ids)
        dropSubscription(receiver, id);
    idsByReceiver.erase(receiver);
    unwatch(receiver);
}

bool OvMsgEngine::isSubscribed(const QObject *receiver, int id) const
{
    Lock lock(mutex);
    auto entry = idsByReceiver.find(receiver);
    return entry != idsByReceiver.end()
        && std::find(entry->second.begin(), entry->second.end(), id) != entry->second.end();
}

QList<const void *> OvMsgEngine::senderFilter(const QObject *receiver, int id) const
{
    Lock lock(mutex);
    QList<const void *> filter;
    auto list = subscriptionsById.find(id);
    if (list == subscriptionsById.end())
        return filter;
    if (const Subscription *s = list->second.find(receiver)) {
        for (const void *sender : s->senders)
            filter.append(sender);
    }
    return filter;
}

void OvMsgEngine::watch(QObject *receiver)
{
    // Runs in the destroying thread, before the destruction completes.
    connect(receiver, &QObject::destroyed, this, &OvMsgEngine::onReceiverDestroyed, Qt::DirectConnection);
    // The filter notices a move to another thread; Qt filters only objects of
    // the filter's own thread, and the list may only change on that thread.
    if (receiver->thread() != thread())
        return;
    if (QThread::currentThread() == thread()) {
        receiver->installEventFilter(this);
        return;
    }
    QPointer<QObject> guarded(receiver);
    QMetaObject::invokeMethod(this, [this, guarded] {
        if (guarded && guarded->thread() == thread())
            guarded->installEventFilter(this);
    }, Qt::QueuedConnection);
}

void OvMsgEngine::unwatch(QObject *receiver)
{
    disconnect(receiver, nullptr, this, nullptr);
}

void OvMsgEngine::onReceiverDestroyed(QObject *receiver)
{
    removeReceiver(receiver);
}

bool OvMsgEngine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ThreadChange)
        removeReceiver(watched);
    return false;
}

OvMsgSignal *OvMsgEngine::createSignal(int id)
{
    Lock lock(mutex);
    std::shared_ptr<OvMsgSignal> &slot = signalsById[id];
    if (!slot) {
        slot = std::make_shared<OvMsgSignal>(id);
        subscribe(slot.get(), id);
    }
    return slot.get();
}

// --- publishing ------------------------------------------------------------

QString OvMsgEngine::guidOf(QObject *sender)
{
    const auto *safe = dynamic_cast<const OvSafeObject *>(sender);
    return safe ? safe->safeId() : QString();
}

bool OvMsgEngine::post(int id, QObject *receiver, bool borrowed, const EventMaker &make)
{
    if (borrowed) {
        qCWarning(lcOrvane,
                  "OvMsgEngine: message %d carries a borrowed pointer, which cannot be posted; "
                  "not delivered to %s (publish a shared pointer instead)",
                  id, receiver->metaObject()->className());
        return false;
    }
    QCoreApplication::postEvent(receiver, make(), Qt::NormalEventPriority);
    return true;
}

int OvMsgEngine::publish(int id, const QObject *sender, bool async, bool borrowed, const EventMaker &make)
{
    if (!isValidId(id)) {
        qCWarning(lcOrvane, "OvMsgEngine: refused to publish id %d outside the user event range", id);
        return 0;
    }
    auto accepts = [sender](const Subscription &s) {
        return s.senders.empty()
            || (sender && std::find(s.senders.begin(), s.senders.end(), sender) != s.senders.end());
    };

    int delivered = 0;
    if (async) {
        // Posting holds the lock throughout: no receiver can finish its
        // destruction between the index check and the post.
        Lock lock(mutex);
        auto list = subscriptionsById.find(id);
        if (list == subscriptionsById.end())
            return 0;
        for (const Subscription &s : list->second.inOrder) {
            if (accepts(s))
                delivered += post(id, s.receiver, borrowed, make);
        }
        return delivered;
    }

    std::vector<Subscription> snapshot;
    {
        Lock lock(mutex);
        auto list = subscriptionsById.find(id);
        if (list == subscriptionsById.end())
            return 0;
        snapshot.assign(list->second.inOrder.begin(), list->second.inOrder.end());
    }
    for (const Subscription &s : snapshot) {
        std::unique_lock<std::recursive_mutex> lock(mutex);
        if (idsByReceiver.find(s.receiver) == idsByReceiver.end() || !accepts(s))
            continue;
        if (!onCallerThread(s.receiver)) {
            // Qt delivers to another thread only through its queue.
            delivered += post(id, s.receiver, borrowed, make);
            continue;
        }
        // A receiver of this thread cannot go away before the send below: only
        // this thread could destroy it. Deliver unlocked so handlers may use
        // the bus and never block publishers on other threads.
        lock.unlock();
        std::unique_ptr<QEvent> event(make());
        QCoreApplication::sendEvent(s.receiver, event.get());
        ++delivered;
    }
    return delivered;
}

bool OvMsgEngine::deliverTo(int id, QObject *receiver, bool async, bool borrowed, const EventMaker &make)
{
    if (!receiver)
        return false;
    if (!isValidId(id)) {
        qCWarning(lcOrvane, "OvMsgEngine: refused to publish id %d outside the user event range", id);
        return false;
    }
    if (async || !onCallerThread(receiver)) {
        Lock lock(mutex);
        return post(id, receiver, borrowed, make);
    }
    std::unique_ptr<QEvent> event(make());
    QCoreApplication::sendEvent(receiver, event.get());
    return true;
}

int OvMsgEngine::sendMessage(QObject *sender, int id, const std::any &value, bool async)
{
    const QString guid = guidOf(sender);
    return publish(id, sender, async, false,
                   [&] { return new OvAnyDataEvent(id, value, sender, guid); });
}

int OvMsgEngine::sendMessage(int id, const std::any &value, bool async)
{
    return sendMessage(nullptr, id, value, async);
}

int OvMsgEngine::sendText(QObject *sender, int id, std::shared_ptr<void> data, const QByteArray &text, bool async)
{
    return publish(id, sender, async, false, [&] { return new OvStringDataEvent(id, data, text); });
}

int OvMsgEngine::sendText(int id, std::shared_ptr<void> data, const QByteArray &text, bool async)
{
    return sendText(nullptr, id, std::move(data), text, async);
}

int OvMsgEngine::sendText(QObject *sender, int id, void *data, const QByteArray &text, bool async)
{
    return publish(id, sender, async, data != nullptr, [&] { return new OvStringDataEvent(id, data, text); });
}

int OvMsgEngine::sendText(int id, void *data, const QByteArray &text, bool async)
{
    return sendText(nullptr, id, data, text, async);
}

int OvMsgEngine::sendPointer(QObject *sender, int id, std::shared_ptr<void> data, bool async)
{
    return publish(id, sender, async, false, [&] { return new OvDataEvent(id, data); });
}

int OvMsgEngine::sendPointer(int id, std::shared_ptr<void> data, bool async)
{
    return sendPointer(nullptr, id, std::move(data), async);
}

int OvMsgEngine::sendPointer(QObject *sender, int id, void *data, bool async)
{
    return publish(id, sender, async, data != nullptr, [&] { return new OvDataEvent(id, data); });
}

int OvMsgEngine::sendPointer(int id, void *data, bool async)
{
    return sendPointer(nullptr, id, data, async);
}

int OvMsgEngine::sendSignal(QObject *sender, int id, bool async)
{
    return publish(id, sender, async, false, [id] {
        auto *event = new QEvent(QEvent::Type(id));
        OvThreadHandOver::publish();
        return event;
    });
}

int OvMsgEngine::sendSignal(int id, bool async)
{
    return sendSignal(nullptr, id, async);
}

bool OvMsgEngine::sendMessageTo(int id, const std::any &value, QObject *receiver, bool async)
{
    return deliverTo(id, receiver, async, false,
                     [&] { return new OvAnyDataEvent(id, value, nullptr, QString()); });
}

bool OvMsgEngine::sendPointerTo(int id, std::shared_ptr<void> data, QObject *receiver, bool async)
{
    return deliverTo(id, receiver, async, false, [&] { return new OvDataEvent(id, data); });
}

bool OvMsgEngine::sendPointerTo(int id, void *data, QObject *receiver, bool async)
{
    return deliverTo(id, receiver, async, data != nullptr, [&] { return new OvDataEvent(id, data); });
}
