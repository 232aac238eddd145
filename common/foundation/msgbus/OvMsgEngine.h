#pragma once
// The in-process message bus. Receivers (any QObject) subscribe to integer
// message ids, optionally only from chosen senders, and get each message as a
// Qt event whose type is the id, in customEvent() or event(). Ids lie in Qt's
// user event range (QEvent::User to QEvent::MaxUser); others are refused.
//
// Publishing: `async` true posts the event (delivered later on the
// receiver's thread); false sends it (delivered inside the call). A send to a
// receiver that lives on another thread than the caller is posted instead,
// since Qt cannot deliver events across threads synchronously.
//
// Payloads: values (sendMessage) are copied into every event; pointers are
// shared with the event (std::shared_ptr) so a posted event keeps its data
// alive. A raw pointer is only borrowed and so only delivered synchronously
// on the caller's own thread; to post data that is known to outlive every
// event, wrap it in a shared pointer with an empty deleter.
//
// One engine per process: OvMsgEngine::instance() (a released singleton,
// deleted at release time). Every operation may be called from any thread.
#include "singleton/Instance.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

#include <any>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class OvMsgSignal;

class OvMsgEngine : public QObject, public Instance<OvMsgEngine>
{
    Q_OBJECT
public:
    OvMsgEngine();
    ~OvMsgEngine() override;

    bool deleteAtRelease = true;

    static bool isValidId(int id);

    // Subscriptions. A null sender means "from every sender".
    bool subscribe(QObject *receiver, int id, const QObject *sender = nullptr);
    void unsubscribe(QObject *receiver, int id);
    void unsubscribeSender(QObject *receiver, int id, const QObject *sender);
    void removeReceiver(QObject *receiver);
    bool isSubscribed(const QObject *receiver, int id) const;
    // The receiver's sender filter for the id (empty: unfiltered or none).
    QList<const void *> senderFilter(const QObject *receiver, int id) const;
    // The one OvMsgSignal of the id, made and subscribed on first request.
    OvMsgSignal *createSignal(int id);

    // Publishing to every subscriber of the id; each returns how many
    // receivers the message was delivered or posted to.
    int sendMessage(QObject *sender, int id, const std::any &value, bool async = true);
    int sendMessage(int id, const std::any &value, bool async = true);
    int sendText(QObject *sender, int id, std::shared_ptr<void> data, const QByteArray &text, bool async = true);
    int sendText(int id, std::shared_ptr<void> data, const QByteArray &text, bool async = true);
    int sendText(QObject *sender, int id, void *data, const QByteArray &text, bool async = true);
    int sendText(int id, void *data, const QByteArray &text, bool async = true);
    int sendPointer(QObject *sender, int id, std::shared_ptr<void> data, bool async = true);
    int sendPointer(int id, std::shared_ptr<void> data, bool async = true);
    int sendPointer(QObject *sender, int id, void *data, bool async = true);
    int sendPointer(int id, void *data, bool async = true);
    int sendSignal(QObject *sender, int id, bool async = true);
    int sendSignal(int id, bool async = true);

    // Publishing to one receiver, whatever it subscribed to.
    bool sendMessageTo(int id, const std::any &value, QObject *receiver, bool async = true);
    bool sendPointerTo(int id, std::shared_ptr<void> data, QObject *receiver, bool async = true);
    bool sendPointerTo(int id, void *data, QObject *receiver, bool async = true);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Plain standard containers: snapshots are deep copies, so no data is
    // shared between threads behind the lock.
    struct Subscription
    {
        QObject *receiver = nullptr;
        std::vector<const void *> senders;  // empty: every sender
    };
    // The receivers of one id in the order they subscribed (the order of
    // delivery), with an index by receiver: a view of 10,000 rows each
    // subscribing or leaving costs the same as one.
    struct Subscribers
    {
        std::list<Subscription> inOrder;
        std::unordered_map<const QObject *, std::list<Subscription>::iterator> byReceiver;

        Subscription *find(const QObject *receiver);
        const Subscription *find(const QObject *receiver) const;
        Subscription &add(QObject *receiver);
        void remove(const QObject *receiver);
    };
    // Makes the event for one receiver; null when this payload must not be
    // posted (a borrowed pointer).
    using EventMaker = std::function<QEvent *()>;

    int publish(int id, const QObject *sender, bool async, bool borrowed, const EventMaker &make);
    bool deliverTo(int id, QObject *receiver, bool async, bool borrowed, const EventMaker &make);
    bool post(int id, QObject *receiver, bool borrowed, const EventMaker &make);
    void watch(QObject *receiver);
    void unwatch(QObject *receiver);
    void dropSubscription(QObject *receiver, int id);
    void dropIdOfReceiver(QObject *receiver, int id);
    void onReceiverDestroyed(QObject *receiver);
    static QString guidOf(QObject *sender);

    std::unordered_map<int, Subscribers> subscriptionsById;
    std::unordered_map<const QObject *, std::vector<int>> idsByReceiver;
    // One OvMsgSignal per id, kept as long as the engine.
    QHash<int, std::shared_ptr<OvMsgSignal>> signalsById;
    mutable std::recursive_mutex mutex;
};
