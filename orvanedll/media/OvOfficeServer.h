#pragma once
// The one hub of every runner link, office documents and web pages alike. It
// owns the local server runners connect back to, the table of live links by
// link id, the slots office runners run in, and a queue that starts runners
// strictly one at a time: a new link waits, in the order of the requests,
// until the link before it has reported (or failed). Any number of runners
// then run side by side.
//
// Links, the local server, the slots and the queue live on a worker thread:
// the application's worker thread when the hub is made at start-up, else a
// thread of the hub's own. The link requests are made on the main thread and return
// dispatchers already bound to their link; a link's reports reach its
// dispatcher as queued signals.
#include "media/BrowserParams.h"
#include "media/OvCrossProcessTransfer.h"

#include "singleton/CreateInstance.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QWeakPointer>

class OvBrowserDispacher;
class OvOfficeDispacher;
class OvRunnerHubWorker;
class QThread;

struct OvRunnerHubOptions
{
    QString runnerFolder;   // empty: the application's folder
    OvCrossProcessTransfer::Timeouts timeouts;
    int linkIdTimeoutMs = 1000;
    qsizetype receiveCapacity = OvEnvelopeReader::defaultCapacity;   // longest envelope from a runner
    QThread *workerThread = nullptr;   // a running thread to live on; null: a thread of the hub's own
};

class OvOfficeServer : public QObject, public CreateInstance<OvOfficeServer>
{
    Q_OBJECT
public:
    static constexpr int projectClosingMessage = 1159;

    explicit OvOfficeServer(const OvRunnerHubOptions &options = OvRunnerHubOptions(), QObject *parent = nullptr);
    ~OvOfficeServer() override;

    // The application's hub: made when the application is ready, on the
    // application worker thread, and deleted when it exits.
    static OvOfficeServer *createForApplication();
    static void releaseForApplication();

    // The link shared under `key` while any holder keeps its dispatcher,
    // else a new one.
    QSharedPointer<OvOfficeDispacher> officeLink(int kind, const QString &path, const QString &folder,
                                                 const QString &key);
    // A new link that is never shared.
    QSharedPointer<OvOfficeDispacher> createOfficeLink(int kind, const QString &path, const QString &folder);
    QSharedPointer<OvBrowserDispacher> browserLink(const BrowserParams &params);

    // Empty until the worker thread listens (or when it could not).
    QString serverName() const;
    // Blocking look-ups of the worker's state, for diagnostics and tests.
    int liveLinkCount() const;
    QThread *linkThread() const { return thread; }
    int waitingStartCount() const;

Q_SIGNALS:
    // A link's turn came and its runner is being started (in `slot` for an
    // office runner, empty for a web page runner).
    void linkStarting(QString linkId, QString slot);

protected:
    void customEvent(QEvent *event) override;

private:
    template <class Result, class Call>
    Result onWorker(Call call) const;

    void endWorkerOnSharedThread();

    QThread *thread = nullptr;
    bool ownsThread = false;
    OvRunnerHubWorker *worker = nullptr;
    QHash<QString, QWeakPointer<OvOfficeDispacher>> sharedDispatchers;
    mutable QMutex nameMutex;
    QString listeningName;
};
