#include "media/OvOfficeServer.h"

#include "media/OvBrowserDispacher.h"
#include "media/OvBrowserTransfer.h"
#include "media/OvMediaLog.h"
#include "media/OvOfficeDispacher.h"
#include "media/OvOfficeTransfer.h"
#include "media/OvRunnerLinkServer.h"

#include "invoker/OvThreadHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "process/OvNamedSlotPool.h"
#include "shell/OvStartupHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocalServer>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <deque>
#include <memory>
#include <functional>

// The hub's worker-thread half: every member is touched on that thread only.
class OvRunnerHubWorker : public QObject
{
public:
    explicit OvRunnerHubWorker(const OvRunnerHubOptions &options, OvOfficeServer *hub)
        : options(options), hub(hub), runnerSlots("office")
    {
        if (this->options.runnerFolder.isEmpty())
            this->options.runnerFolder = QCoreApplication::applicationDirPath();
    }

    QString listen()
    {
        linkServer = new OvRunnerLinkServer(this);
        linkServer->setIdTimeout(options.linkIdTimeoutMs);
        return linkServer->listen() ? linkServer->serverName() : QString();
    }

    // `bind` ties the holder's dispatcher to the new link before its start
    // is offered, so that even a report made at once reaches it.
    void addOfficeLink(int kind, const QString &path, const QString &folder, const std::function<void(Receiver *)> &bind)
    {
        const QString slot = runnerSlots.take();
        auto *transfer = new OvOfficeTransfer(kind, path, folder, slot, options.runnerFolder, linkParent());
        const QString linkId = registerLink(transfer, bind);
        connect(transfer, &QObject::destroyed, this, [this, slot] { runnerSlots.giveBack(slot); });
        requestStart(linkId, slot, {QString::fromLatin1(OvOfficeTransfer::productWord), serverName(), linkId});
    }

    void addBrowserLink(const BrowserParams &params, const std::function<void(Receiver *)> &bind)
    {
        auto *transfer = new OvBrowserTransfer(options.runnerFolder, linkParent());
        const QString linkId = registerLink(transfer, bind);
        requestStart(linkId, QString(), {serverName(), params.toBase64Text(), linkId});
    }

    void dropWaitingStarts()
    {
        if (!waiting.empty())
            qCInfo(lcMedia) << "runner links: project closing, dropped" << waiting.size() << "waiting starts";
        waiting.clear();
    }

    int liveLinks() const { return links.size(); }
    int waitingStarts() const { return int(waiting.size()); }

private:
    struct WaitingStart
    {
        QString linkId;
        QString slot;
        QStringList arguments;
    };

    QString serverName() const { return linkServer ? linkServer->serverName() : QString(); }
    QObject *linkParent() const
    {
        return linkServer && linkServer->localServer() ? static_cast<QObject *>(linkServer->localServer())
                                                       : const_cast<OvRunnerHubWorker *>(this);
    }

    // The holder is bound first, so that it hears of the link's report
    // before the next link's start is announced.
    QString registerLink(OvCrossProcessTransfer *transfer, const std::function<void(Receiver *)> &bind)
    {
        bind(transfer);
        transfer->setTimeouts(options.timeouts);
        transfer->setReceiveCapacity(options.receiveCapacity);
        const QString linkId = linkServer ? linkServer->addPendingLink(transfer) : QString();
        links.insert(linkId, transfer);
        connect(transfer, &OvCrossProcessTransfer::transDone, this, [this, linkId] { startDone(linkId); });
        connect(transfer, &QObject::destroyed, this, [this, linkId] {
            links.remove(linkId);
            startDone(linkId);
        });
        return linkId;
    }

    void requestStart(const QString &linkId, const QString &slot, const QStringList &arguments)
    {
        waiting.push_back({linkId, slot, arguments});
        offerNext();
    }

    // A link leaves its start-up phase (reported, failed or gone).
    void startDone(const QString &linkId)
    {
        if (linkId != startingId)
            return;
        startingId.clear();
        offerNext();
    }

    void offerNext()
    {
        if (offering)
            return;
        offering = true;
        while (startingId.isEmpty() && !waiting.empty()) {
            const WaitingStart next = waiting.front();
            waiting.pop_front();
            OvCrossProcessTransfer *transfer = links.value(next.linkId);
            // A link that went, or was told to quit, before its turn gives
            // the turn back at once.
            if (!transfer || transfer->isEnding() || next.linkId.isEmpty())
                continue;
            startingId = next.linkId;
            emit hub->linkStarting(next.linkId, next.slot);
            transfer->start(next.arguments);
        }
        offering = false;
    }

    OvRunnerHubOptions options;
    OvOfficeServer *hub;
    OvRunnerLinkServer *linkServer = nullptr;
    QHash<QString, QPointer<OvCrossProcessTransfer>> links;
    OvNamedSlotPool runnerSlots;
    std::deque<WaitingStart> waiting;
    QString startingId;
    bool offering = false;
};

OvOfficeServer::OvOfficeServer(const OvRunnerHubOptions &options, QObject *parent)
    : QObject(parent)
{
    OvMsgEngine::instance()->subscribe(this, projectClosingMessage);
    thread = options.workerThread;
    ownsThread = !thread || !thread->isRunning();
    if (ownsThread) {
        if (options.workerThread)
            qCWarning(lcMedia) << "runner links: the given worker thread does not run; using a thread of their own";
        thread = new QThread;
        thread->setObjectName(QStringLiteral("OvRunnerLinks"));
    }
    worker = new OvRunnerHubWorker(options, this);
    if (ownsThread)
        thread->start();
    // A machine out of threads refuses a new one: the links then live on
    // this thread rather than on a thread that never runs, where every
    // waited call would wait for ever.
    if (thread->isRunning())
        worker->moveToThread(thread);
    else
        qCWarning(lcMedia) << "runner links: their thread could not start; they run on the creating thread";
    QMetaObject::invokeMethod(worker, [this] {
        const QString name = worker->listen();
        QMutexLocker lock(&nameMutex);
        listeningName = name;
    });
}

OvOfficeServer::~OvOfficeServer()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->unsubscribe(this, projectClosingMessage);
    if (worker->thread() == QThread::currentThread()) {
        delete worker;
        worker = nullptr;
        if (ownsThread)
            delete thread;
        return;
    }
    if (!ownsThread) {
        endWorkerOnSharedThread();
        return;
    }
    // The links, their sockets and the local server end on their own thread.
    QMetaObject::invokeMethod(worker, [this] {
        delete worker;
        worker = nullptr;
        QThread::currentThread()->quit();
    });
    if (!thread->wait(3000))
        qCWarning(lcMedia) << "runner links: the link thread did not end in time";
    else
        delete thread;
}

void OvOfficeServer::endWorkerOnSharedThread()
{
    OvRunnerHubWorker *ending = worker;
    worker = nullptr;
    if (!thread->isRunning()) {
        delete ending;   // nothing runs on the thread any more
        return;
    }
    // The semaphore is shared, so that a late end on the worker thread
    // never touches this destructor's frame.
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(ending, [ending, done] {
        delete ending;
        done->release();
    });
    if (!done->tryAcquire(1, 3000))
        qCWarning(lcMedia) << "runner links: their links did not end in time on the worker thread";
}

OvOfficeServer *OvOfficeServer::createForApplication()
{
    if (OvOfficeServer *existing = instance())
        return existing;
    OvRunnerHubOptions options;
    options.workerThread = Instance<OvThreadHelper>::instance();
    return new OvOfficeServer(options);
}

void OvOfficeServer::releaseForApplication()
{
    delete instance();
}

template <class Result, class Call>
Result OvOfficeServer::onWorker(Call call) const
{
    Result result{};
    if (worker->thread() == QThread::currentThread())
        return call();
    QMetaObject::invokeMethod(worker, [&] { result = call(); }, Qt::BlockingQueuedConnection);
    return result;
}

QSharedPointer<OvOfficeDispacher> OvOfficeServer::officeLink(int kind, const QString &path, const QString &folder,
                                                             const QString &key)
{
    if (QSharedPointer<OvOfficeDispacher> shared = sharedDispatchers.value(key).toStrongRef())
        return shared;
    QSharedPointer<OvOfficeDispacher> dispatcher = createOfficeLink(kind, path, folder);
    sharedDispatchers.insert(key, dispatcher);
    return dispatcher;
}

QSharedPointer<OvOfficeDispacher> OvOfficeServer::createOfficeLink(int kind, const QString &path,
                                                                   const QString &folder)
{
    QSharedPointer<OvOfficeDispacher> dispatcher(new OvOfficeDispacher);
    // The link is made and bound before this returns, so that nothing the
    // holder sends (a quit above all) can miss it.
    onWorker<bool>([&] {
        worker->addOfficeLink(kind, path, folder, [&](Receiver *link) { dispatcher->attach(link); });
        return true;
    });
    return dispatcher;
}

QSharedPointer<OvBrowserDispacher> OvOfficeServer::browserLink(const BrowserParams &params)
{
    QSharedPointer<OvBrowserDispacher> dispatcher(new OvBrowserDispacher);
    onWorker<bool>([&] {
        worker->addBrowserLink(params, [&](Receiver *link) { dispatcher->attach(link); });
        return true;
    });
    return dispatcher;
}

QString OvOfficeServer::serverName() const
{
    QMutexLocker lock(&nameMutex);
    return listeningName;
}

int OvOfficeServer::liveLinkCount() const
{
    return onWorker<int>([this] { return worker->liveLinks(); });
}

int OvOfficeServer::waitingStartCount() const
{
    return onWorker<int>([this] { return worker->waitingStarts(); });
}

void OvOfficeServer::customEvent(QEvent *event)
{
    if (int(event->type()) == projectClosingMessage)
        QMetaObject::invokeMethod(worker, [this] { worker->dropWaitingStarts(); });
}

namespace {

const bool hubStartHook = applicationReadyHooks().add(OvApplicationReady::OfficeServer,
                                                      [] { OvOfficeServer::createForApplication(); });
const bool hubReleaseHook = applicationExitHooks().add(OvApplicationExit::OfficeServer,
                                                       [] { OvOfficeServer::releaseForApplication(); });

} // namespace
