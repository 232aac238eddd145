#include "network/transfer/OvTransferChannel.h"

#include "network/transfer/OvTransferOffer.h"
#include "network/link/OvConnection.h"
#include "network/link/OvConnectionOwner.h"
#include "network/link/OvNetFuture.h"

#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <tuple>

#define TRANSFER_LOG(level) level(category()).noquote().nospace() << peerKey() << " "

namespace __OvTransferChannelSpacing {
OV_DECLARE_EVENT(SendEvent)
OV_DECLARE_EVENT(PrepareSendEvent)
OV_DECLARE_EVENT(RequestFailedEvent)
OV_DECLARE_EVENT(PrepareReceiveEvent)
OV_DECLARE_EVENT(BeginSendEvent)
OV_DECLARE_EVENT(PrepareDoneEvent)
OV_DECLARE_EVENT(PrepareFailedEvent)
OV_DECLARE_EVENT(BeginReceiveEvent)
OV_DECLARE_EVENT(FinishTransFileEvent)
OV_DECLARE_EVENT(FinishOnceEvent)
OV_DECLARE_EVENT(ReplyFinishEvent)
OV_DECLARE_EVENT(ThreadDoneEvent)
OV_DECLARE_EVENT(FinishEvent)
OV_DECLARE_EVENT(AbortEvent)
OV_DECLARE_EVENT(PauseEvent)
OV_DECLARE_EVENT(StartEvent)
} // namespace __OvTransferChannelSpacing

using namespace __OvTransferChannelSpacing;

namespace {

constexpr int queuedPriority = 0;
constexpr int jobFilePriority = 5;

int codeOf(const EventPtr &event)
{
    const int *code = std::any_cast<int>(&event->data);
    return code ? *code : 0;
}

void publish(int id, const std::any &value)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(id, value, true);
}

StatePtr newState()
{
    return std::make_shared<State>();
}

// Every file below a folder, relative to it, "\\" between folders: the
// entries the MD5 cache counts in the folder's size (hidden ones are not).
void listFolder(const QString &path, const QString &prefix, QStringList &out, QSet<QString> &ancestors)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || ancestors.contains(canonical))
        return;
    ancestors.insert(canonical);
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            listFolder(entry.absoluteFilePath(), prefix + entry.fileName() + QLatin1Char('\\'), out, ancestors);
        else
            out.append(prefix + entry.fileName());
    }
    ancestors.remove(canonical);
}

// Removes what is at `path`: a folder with everything in it, but a link (or
// a file) only itself, so a link placed under a name in a shared folder
// never leads the removal into the folder it points at.
void removeTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

// rename(2) replaces the target in one step.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

OvTransferChannel::OvTransferChannel(OvConnection *connection, OvTransferPolicy policy)
    : QThread(connection), m_connection(connection), m_policy(std::move(policy)),
      m_progressTimer(new QTimer(this)), m_pending(std::make_shared<Pending>()),
      m_jobRemaining(m_pending->jobRemaining), m_sending(m_pending->sending), m_queuedBytes(m_pending->queuedBytes),
      m_networkThread(QThread::currentThread())
{
    if (!m_policy.category)
        m_policy.category = &connection->owner()->logCategory();
    m_progressTimer->setInterval(qMax(1, m_policy.progressPeriodMs));
    QObject::connect(m_progressTimer, &QTimer::timeout, this, [this] { progressTick(); });
    QObject::connect(this, &QThread::finished, this, [this] { postEvent(Event::make<ThreadDoneEvent>()); });
    buildStates();
    StateMachine::start(m_root);
}

OvTransferChannel::~OvTransferChannel()
{
    clearEvents(-1);
    m_queuedBytes = 0;
    postEvent(Event::make<AbortEvent>());
    // Whatever a state left running: the data thread gives the socket back.
    if (isRunning()) {
        quit();
        wait();
    }
    delete m_file;
    m_sending = false;
}

QString OvTransferChannel::peerKey() const
{
    return m_policy.peerLabel ? m_policy.peerLabel(m_connection) : m_connection->toString();
}

// ---- calls of the core ------------------------------------------------------

void OvTransferChannel::postWaiting(const EventPtr &event, int priority)
{
    event->deferrable = true;
    event->priority = priority;
    postEvent(event);
}

void OvTransferChannel::sendFile(const QString &path)
{
    m_queuedBytes += qint64(OvMD5CacheManager::totalSize(path));
    postWaiting(Event::make<SendEvent>(path), queuedPriority);
}

void OvTransferChannel::sendFiles(const QStringList &paths)
{
    publish(m_policy.queuedMessage, std::make_tuple(peerKey(), paths));
    for (const QString &path : paths)
        sendFile(path);
}

void OvTransferChannel::pause(bool paused)
{
    if (paused)
        postEvent(Event::make<PauseEvent>());
    else
        postEvent(Event::make<StartEvent>());
}

void OvTransferChannel::abortCurrent()
{
    // Only a job under way concerns the peer: an idle channel asks nothing.
    const bool busy = m_jobOpen || m_jobRequested;
    const quint64 remaining = m_jobRemaining;
    postEvent(Event::make<AbortEvent>());
    if (busy) {
        OvDataPack pack;
        OvDataPack::pack(pack, remaining);
        send(OvConnection::AbortRequest, pack);
    }
}

void OvTransferChannel::abortAll()
{
    clearEvents(-1);
    m_queuedBytes = 0;
    abortCurrent();
}

// ---- requests from the peer -------------------------------------------------

QVariant OvTransferChannel::answerRequest(int type, const OvRequestConnection &sender, const OvDataPack &pack)
{
    if (!sender.proven) {
        TRANSFER_LOG(qCWarning) << "文件传输 request " << type << " from a peer that did not prove the station secret";
        return type == OvConnection::OfferRequest || type == OvConnection::BeginFileRequest ? QVariant(CannotCreate)
                                                                                             : QVariant();
    }
    switch (type) {
    case OvConnection::OfferRequest: {
        if (m_policy.acceptsSender && !m_policy.acceptsSender(sender)) {
            TRANSFER_LOG(qCWarning) << "文件传输 refused: the sender is no related master or control end";
            return int(CannotCreate);
        }
        OvTransferOffer offer;
        QString why;
        if (!OvTransferOffer::fromPack(pack, offer, &why, m_policy.digestRequired)) {
            TRANSFER_LOG(qCWarning) << "文件传输 refused an unreadable offer: " << why;
            return int(CannotCreate);
        }
        OvRequestConnection named = sender;
        named.name = peerKey();
        if (m_policy.acceptsOffer && !m_policy.acceptsOffer(named, offer.path, offer.entry)) {
            TRANSFER_LOG(qCWarning) << "文件传输 refused an offer this machine did not expect: "
                                    << offer.path.left(256) << " of " << offer.entry.size << " bytes";
            return int(CannotCreate);
        }
        return onSendRequest(offer.path, offer.entry, offer.files);
    }
    case OvConnection::BeginFileRequest: {
        const QVariant name = pack.value(OvDataPack::positionalKey(0));
        const QVariant size = pack.value(OvDataPack::positionalKey(1));
        if (name.userType() != QMetaType::QString || size.userType() != QMetaType::ULongLong)
            return int(CannotCreate);
        return onBeginFile(name.toString(), size.value<quint64>());
    }
    case OvConnection::JobEndRequest:
        onJobEnd(pack.value(OvDataPack::positionalKey(0)).toInt());
        return QVariant();
    case OvConnection::AbortRequest:
        onAbort();
        return QVariant();
    case OvConnection::NextFileRequest:
        onNextFile();
        return QVariant();
    default:
        return QVariant();
    }
}

int OvTransferChannel::onSendRequest(const QString &path, const OvMD5CacheEntry &entry, const QStringList &files)
{
    TRANSFER_LOG(qCDebug) << "文件传输 接收到文件发送请求 ：" << files.size() << " file(s)";
    if (m_jobOpen || m_jobRequested) {
        TRANSFER_LOG(qCWarning) << "文件传输 refused " << path << ": a job is under way";
        return NoAnswer;
    }
    const QString local = m_policy.localPath ? m_policy.localPath(path, entry) : QString();
    TRANSFER_LOG(qCDebug) << "文件传输 获取本地存储路径：" << local;
    if (local.isEmpty() || !QDir::isAbsolutePath(local)) {
        TRANSFER_LOG(qCWarning) << "文件传输 no storage path for " << path;
        return CannotCreate;
    }
    const qint64 free = m_policy.freeBytes ? m_policy.freeBytes(local) : -1;
    if (free < 0 || quint64(free) <= entry.size + spareBytes) {
        TRANSFER_LOG(qCWarning) << "文件传输 本地存储空间不足" << (free < 0 ? " (free space unknown)" : "");
        return NoSpace;
    }
    m_jobPath = QDir::cleanPath(local);
    QDir().mkpath(QFileInfo(m_jobPath).path());
    m_jobTotal = m_jobRemaining = m_lastRemaining = entry.size;
    m_isDir = entry.isDir;
    m_offered = entry;
    m_offeredNames.clear();
    m_filesDone = 0;
    m_fileInstalled = m_dirInstalled = false;
    TRANSFER_LOG(qCInfo) << "文件传输 同意接收文件:" << path << " " << files.size() << " file(s) " << m_jobTotal;
    if (m_isDir) {
        for (const QString &name : files) {
            QString clean;
            if (OvTransferOffer::cleanRelativeName(name, clean))
                m_offeredNames.insert(clean);
        }
        m_tempDirPath = m_jobPath + QLatin1String(temporarySuffix);
        removeTree(m_tempDirPath);
        if (!QDir().mkpath(m_tempDirPath)) {
            TRANSFER_LOG(qCCritical) << "本地文件打开失败:" << m_tempDirPath;
            return CannotCreate;
        }
        m_dir = QDir(m_tempDirPath);
    }
    m_receivingJob = true;
    postEvent(Event::make<PrepareReceiveEvent>());
    return Done;
}

int OvTransferChannel::onBeginFile(const QString &name, quint64 size)
{
    if (!m_jobOpen || !m_receivingJob || m_file) {
        TRANSFER_LOG(qCWarning) << "文件传输 a file begins outside a receiving job: " << name.left(256);
        return CannotCreate;
    }
    QTcpSocket *socket = m_connection->transferChannel();
    if (!socket)
        return CannotCreate;
    const QByteArray leftover = socket->readAll();
    // Bytes after a file of this job was complete are more than was sent.
    if (!leftover.isEmpty() && m_filesDone > 0) {
        protocolError(QStringLiteral("%1 bytes beyond the last file").arg(leftover.size()));
        return CannotCreate;
    }
    QString target;
    if (!m_isDir) {
        target = m_jobPath;
    } else {
        QString clean;
        if (OvTransferOffer::cleanRelativeName(name, clean) && m_offeredNames.count(clean))
            target = OvTransferOffer::placeInside(m_tempDirPath, clean);
    }
    if (target.isEmpty() || size == 0 || size > m_jobRemaining) {
        TRANSFER_LOG(qCWarning) << "文件传输 refused the file " << name.left(256) << " of " << size << " bytes";
        return CannotCreate;
    }
    if (m_isDir && !QDir().mkpath(QFileInfo(target).path())) {
        TRANSFER_LOG(qCCritical) << "本地文件打开失败:" << QFileInfo(target).path();
        return CannotCreate;
    }
    m_filePath = target;
    m_fileSize = m_fileRemaining = size;
    m_fileInstalled = false;
    m_surplus = false;
    TRANSFER_LOG(qCDebug) << "残留:" << leftover.size() << " 接收路径:" << m_filePath << " 文件大小:" << size;
    m_file = new QFile(m_filePath + QLatin1String(temporarySuffix));
    // Made afresh (O_EXCL): a leftover of an earlier try goes first, and a
    // link someone placed under the name in a shared folder is never followed.
    QFile::remove(m_file->fileName());
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        TRANSFER_LOG(qCCritical) << "本地文件打开失败:" << m_file->fileName();
        delete m_file;
        m_file = nullptr;
        return CannotCreate;
    }
    postEvent(Event::make<BeginReceiveEvent>());
    return Done;
}

void OvTransferChannel::onJobEnd(int code)
{
    postEvent(Event::make<ReplyFinishEvent>(code));
}

void OvTransferChannel::onAbort()
{
    postEvent(Event::make<AbortEvent>());
}

void OvTransferChannel::onNextFile()
{
    postEvent(Event::make<FinishTransFileEvent>());
}

// ---- the machine ------------------------------------------------------------

void OvTransferChannel::buildStates()
{
    m_root = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addRegion(m_fileIdle);
        state->addRegion(m_jobIdle);
        state->addTransition("AbortEvent", m_root);
        state->addTransition("FinishEvent", m_root);
        ++m_jobSerial;
        return state;
    };

    // file region
    m_fileIdle = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addTransition("BeginSendEvent", m_preparing, [this](const StatePtr &, const EventPtr &event) {
            prepareFile(std::any_cast<QString>(event->data));
        });
        state->addTransition("BeginReceiveEvent", m_receiving);
        return state;
    };
    m_preparing = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addTransition("PrepareFailedEvent", m_fileIdle, [this](const StatePtr &, const EventPtr &event) {
            postEvent(Event::make<FinishOnceEvent>(codeOf(event)));
        });
        state->addTransition("PrepareDoneEvent", m_sendingState);
        return state;
    };
    m_sendingState = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addRegion(m_running);
        state->exit = [this] {
            delete m_file;
            m_file = nullptr;
        };
        state->addTransition("FinishTransFileEvent", m_fileIdle);
        return state;
    };
    m_running = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->enter = [this] { startDataThread(true); };
        state->exit = [this] { stopDataThread(); };
        state->addTransition("PauseEvent", m_paused);
        return state;
    };
    m_paused = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addTransition("StartEvent", m_running);
        return state;
    };
    m_receiving = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->enter = [this] {
            if (m_policy.fileBeginMessage)
                publish(m_policy.fileBeginMessage, std::make_tuple(peerKey(), m_jobPath));
            startDataThread(false);
        };
        state->exit = [this] { endReceivedFile(); };
        state->addTransition("ThreadDoneEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &) { finishReceivedFile(); });
        state->addTransition("FinishTransFileEvent", m_fileIdle);
        return state;
    };

    // job region
    m_jobIdle = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addTransition("SendEvent", m_requesting, [this](const StatePtr &, const EventPtr &event) {
            requestSend(std::any_cast<QString>(event->data));
        });
        state->addTransition("PrepareReceiveEvent", StateMachine::withRegion(m_job, m_receiveWatch));
        return state;
    };
    m_requesting = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addTransition("PrepareSendEvent", StateMachine::withRegion(m_job, m_sendWatch),
                             [this](const StatePtr &, const EventPtr &event) {
                                 const QStringList files = std::any_cast<QStringList>(event->data);
                                 for (const QString &file : files)
                                     postWaiting(Event::make<BeginSendEvent>(file), jobFilePriority);
                             });
        state->addTransition("RequestFailedEvent", m_jobIdle, [this](const StatePtr &, const EventPtr &event) {
            m_jobRequested = false;
            publishEnd(codeOf(event));
        });
        return state;
    };
    m_job = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        std::weak_ptr<State> self = state;
        state->enter = [this] { openJob(); };
        state->exit = [this, self] {
            const StatePtr held = self.lock();
            const int *code = held ? std::any_cast<int>(&held->data) : nullptr;
            closeJob(code ? *code : 0);
        };
        state->addTransition("ReplyFinishEvent", &StateMachine::freshStateTarget, &StateMachine::keepEventData);
        return state;
    };
    m_sendWatch = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->addTransition("FinishOnceEvent", &StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &event) {
            if (codeOf(event) != Done)
                postEvent(Event::make<ReplyFinishEvent>(codeOf(event)));
        });
        return state;
    };
    m_receiveWatch = [this](const StatePtr &, const EventPtr &) {
        StatePtr state = newState();
        state->exit = [this] { dropIncompleteDirectory(); };
        state->addTransition("FinishOnceEvent", &StateMachine::stayTarget,
                             [this](const StatePtr &, const EventPtr &event) { nextFileOrEnd(codeOf(event)); });
        return state;
    };
}

// ---- sending ----------------------------------------------------------------

void OvTransferChannel::requestSend(const QString &path)
{
    m_jobRequested = true;
    m_receivingJob = false;
    m_jobPath = path;
    OvMD5CacheEntry entry;
    const bool known = m_policy.describe && m_policy.describe(path, entry);
    m_queuedBytes -= qint64(known ? entry.size : OvMD5CacheManager::totalSize(path));
    if (m_queuedBytes < 0)
        m_queuedBytes = 0;
    if (!known || entry.size == 0) {
        postEvent(Event::make<RequestFailedEvent>(int(NoAnswer)));
        return;
    }
    m_isDir = entry.isDir;
    m_dir = m_isDir ? QDir(path) : QDir();
    m_jobTotal = m_jobRemaining = m_lastRemaining = entry.size;
    TRANSFER_LOG(qCInfo) << "文件传输 请求发送:" << path << " 文件大小：" << entry.size;
    OvTransferOffer offer;
    offer.path = path;
    offer.entry = entry;
    QSet<QString> ancestors;
    if (m_isDir)
        listFolder(path, QString(), offer.files, ancestors);
    else
        offer.files = QStringList{path};
    const quint64 serial = m_jobSerial;
    ask(OvConnection::OfferRequest, offer.toPack(), [this, serial, files = offer.files](int code, const QVariant &) {
        TRANSFER_LOG(qCDebug) << "文件传输 请求发送结果:" << code;
        if (serial != m_jobSerial) {
            // The job was given up meanwhile: the peer that took it lets go.
            if (code == Done)
                send(OvConnection::AbortRequest, OvDataPack());
            return;
        }
        if (code == Done)
            postEvent(Event::make<PrepareSendEvent>(files));
        else
            postEvent(Event::make<RequestFailedEvent>(code));
    });
}

void OvTransferChannel::prepareFile(const QString &name)
{
    delete m_file;
    m_file = nullptr;
    m_filePath = m_isDir ? m_dir.filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))) : m_jobPath;
    m_file = new QFile(m_filePath);
    m_fileSize = m_fileRemaining = quint64(qMax<qint64>(0, m_file->size()));
    TRANSFER_LOG(qCDebug) << "文件传输 传输参数" << m_filePath << " " << m_fileSize;
    if (m_fileSize == 0) {
        postEvent(Event::make<PrepareFailedEvent>(int(Done)));
        return;
    }
    if (!m_file->open(QIODevice::ReadOnly)) {
        postEvent(Event::make<PrepareFailedEvent>(int(CannotCreate)));
        return;
    }
    if (!m_connection->commandChannel()) {
        postEvent(Event::make<PrepareFailedEvent>(int(NoAnswer)));
        return;
    }
    OvDataPack pack;
    OvDataPack::pack(pack, name, m_fileSize);
    const quint64 serial = m_jobSerial;
    ask(OvConnection::BeginFileRequest, pack, [this, serial](int code, const QVariant &answer) {
        TRANSFER_LOG(qCDebug) << "文件传输 传输参数结果:" << answer.toString();
        if (serial != m_jobSerial)
            return;
        if (code == Done)
            postEvent(Event::make<PrepareDoneEvent>());
        else
            postEvent(Event::make<PrepareFailedEvent>(code));
    });
}

void OvTransferChannel::pushBlocks()
{
    // Data thread. At most two blocks wait unsent in the socket.
    while (m_fileRemaining > 0 && m_socket->bytesToWrite() < blockBytes) {
        const qint64 n = qMin<qint64>(qint64(m_fileRemaining.load()), blockBytes);
        const QByteArray block = m_file->read(n);
        if (block.size() != n) {
            TRANSFER_LOG(qCCritical) << "文件传输 read " << block.size() << " of " << n << " bytes of " << m_filePath;
            m_fileRemaining = 0;
            QMetaObject::invokeMethod(this, [this] { abortCurrent(); }, Qt::QueuedConnection);
            return;
        }
        m_fileRemaining -= quint64(n);
        m_jobRemaining -= quint64(n);
        m_socket->write(block);
    }
}

// ---- receiving --------------------------------------------------------------

void OvTransferChannel::pullBytes()
{
    // Data thread: never more than the file still lacks.
    while (m_fileRemaining > 0 && m_socket->bytesAvailable() > 0) {
        const qint64 want =
            qMin<qint64>(qMin<qint64>(qint64(m_fileRemaining.load()), blockBytes), m_buffer.size() - m_bufferUsed);
        const qint64 got = m_socket->read(m_buffer.data() + m_bufferUsed, want);
        if (got <= 0)
            break;
        m_fileRemaining -= quint64(got);
        m_jobRemaining -= quint64(got);
        m_bufferUsed += got;
        if (m_bufferUsed >= qMin<qint64>(blockBytes, m_buffer.size()) || m_fileRemaining == 0) {
            m_file->write(m_buffer.constData(), m_bufferUsed);
            m_bufferUsed = 0;
        }
    }
    if (m_fileRemaining == 0) {
        m_file->flush();
        m_surplus = m_socket->bytesAvailable() > 0;
        quit();
    }
}

void OvTransferChannel::finishReceivedFile()
{
    if (m_fileRemaining != 0 || !m_file)
        return;
    if (m_surplus) {
        protocolError(QStringLiteral("more bytes than the file's %1").arg(m_fileSize));
        return;
    }
    const int code = installReceivedFile();
    ++m_filesDone;
    postEvent(Event::make<FinishTransFileEvent>());
    postEvent(Event::make<FinishOnceEvent>(code));
}

int OvTransferChannel::installReceivedFile()
{
    const QString temporary = m_file->fileName();
    m_file->close();
    if (!m_isDir && hasDigest()) {
        bool readable = false;
        const QByteArray digest =
            OvMD5CacheManager::fileMd5As(temporary, m_offered.suffix, m_fileSize, &readable);
        if (!readable || digest != m_offered.md5) {
            TRANSFER_LOG(qCCritical) << "文件传输 digest of " << m_filePath << " does not match the offer";
            QFile::remove(temporary);
            return CannotCreate;
        }
    }
    if (!replaceFile(temporary, m_filePath)) {
        TRANSFER_LOG(qCCritical) << "文件传输 cannot rename " << temporary << " to " << m_filePath;
        QFile::remove(temporary);
        return CannotCreate;
    }
    m_fileInstalled = true;
    return Done;
}

void OvTransferChannel::endReceivedFile()
{
    TRANSFER_LOG(qCInfo) << "文件传输 接收结束" << m_filePath;
    stopDataThread();
    if (m_file) {
        m_file->close();
        if (!m_fileInstalled)
            m_file->remove();
        delete m_file;
        m_file = nullptr;
    }
    if (m_policy.fileEndMessage)
        publish(m_policy.fileEndMessage, std::make_tuple(peerKey(), m_jobPath));
}

bool OvTransferChannel::hasDigest() const
{
    return m_policy.digestRequired || !m_offered.md5.isEmpty();
}

void OvTransferChannel::nextFileOrEnd(int code)
{
    if (code != Done) {
        postEvent(Event::make<ReplyFinishEvent>(code));
        return;
    }
    if (m_jobRemaining > 0) {
        if (m_connection->commandChannel())
            send(OvConnection::NextFileRequest, OvDataPack());
        TRANSFER_LOG(qCInfo) << "完成单个文件传输" << code;
        return;
    }
    postEvent(Event::make<ReplyFinishEvent>(m_isDir ? completeDirectory() : int(Done)));
}

int OvTransferChannel::completeDirectory()
{
    // The sender skips empty files: they are the offered names not received.
    for (const QString &name : m_offeredNames) {
        const QString place = OvTransferOffer::placeInside(m_tempDirPath, name);
        if (place.isEmpty() || QFileInfo::exists(place))
            continue;
        QDir().mkpath(QFileInfo(place).path());
        QFile empty(place);
        if (!empty.open(QIODevice::WriteOnly))
            return CannotCreate;
    }
    if (hasDigest() && OvMD5CacheManager::folderMd5(m_tempDirPath, m_jobTotal) != m_offered.md5) {
        TRANSFER_LOG(qCCritical) << "文件传输 digest of the folder " << m_jobPath << " does not match the offer";
        return CannotCreate;
    }
    // A folder already there steps aside first, and goes once the new one is in.
    const QString old = m_jobPath + QLatin1String(".old") + QLatin1String(temporarySuffix);
    removeTree(old);
    const bool hadOld = QFileInfo::exists(m_jobPath);
    if (hadOld && !replaceFile(m_jobPath, old))
        return CannotCreate;
    if (!replaceFile(m_tempDirPath, m_jobPath)) {
        if (hadOld)
            replaceFile(old, m_jobPath);
        TRANSFER_LOG(qCCritical) << "文件传输 cannot rename " << m_tempDirPath << " to " << m_jobPath;
        return CannotCreate;
    }
    removeTree(old);
    m_dirInstalled = true;
    return Done;
}

void OvTransferChannel::dropIncompleteDirectory()
{
    if (m_isDir && m_receivingJob && !m_dirInstalled && !m_tempDirPath.isEmpty())
        removeTree(m_tempDirPath);
}

void OvTransferChannel::protocolError(const QString &what)
{
    TRANSFER_LOG(qCCritical) << "文件传输 protocol error, job ended: " << what;
    if (m_jobOpen)
        postEvent(Event::make<ReplyFinishEvent>(int(CannotCreate)));
    else
        abortCurrent();
}

// ---- the data thread --------------------------------------------------------

void OvTransferChannel::run()
{
    QElapsedTimer elapsed;
    elapsed.start();
    QObject worker;
    m_worker = &worker;
    exec();
    m_socket->moveToThread(m_networkThread);
    m_worker = nullptr;
    TRANSFER_LOG(qCInfo) << "文件传输 发送结束: " << m_filePath << " 总耗时:" << elapsed.elapsed() << " 平均速度为:"
                         << (m_fileSize / 1048576) * 1000 / quint64(elapsed.elapsed() + 1);
}

void OvTransferChannel::startDataThread(bool sending)
{
    TRANSFER_LOG(qCInfo) << (sending ? "文件传输 发送开始 " : "文件传输 接收开始") << m_filePath;
    m_socket = m_connection->transferChannel();
    if (!m_socket) {
        postEvent(Event::make<AbortEvent>());
        return;
    }
    m_sending = sending;
    if (!sending) {
        m_buffer = QByteArray(int(qMin<quint64>(quint64(bufferBytes), m_fileSize)), Qt::Uninitialized);
        m_bufferUsed = 0;
        // The socket's own buffer stays at half a block: with the file's
        // buffer a channel receives within 8 MiB.
        m_socket->setReadBufferSize(blockBytes / 2);
    }
    m_socket->moveToThread(this);
    QThread::start();
    while (!m_worker.load())
        QThread::yieldCurrentThread();
    QObject *worker = m_worker.load();
    if (sending) {
        QObject::connect(m_socket, &QIODevice::bytesWritten, worker, [this] { pushBlocks(); });
        QMetaObject::invokeMethod(worker, [this] { pushBlocks(); });
    } else {
        QObject::connect(m_socket, &QIODevice::readyRead, worker, [this] { pullBytes(); });
        QMetaObject::invokeMethod(worker, [this] { pullBytes(); });
    }
}

void OvTransferChannel::stopDataThread()
{
    if (!m_socket)
        return;
    TRANSFER_LOG(qCInfo) << "文件传输 结束" << m_filePath;
    quit();
    wait();
    m_socket->setReadBufferSize(0);
    m_socket = nullptr;
    m_buffer = QByteArray();
    m_bufferUsed = 0;
}

// ---- jobs -------------------------------------------------------------------

void OvTransferChannel::openJob()
{
    m_jobOpen = true;
    m_jobRequested = false;
    m_progressTimer->start();
    publish(m_policy.openedMessage, std::make_tuple(peerKey(), m_jobPath));
}

void OvTransferChannel::closeJob(int code)
{
    m_progressTimer->stop();
    clearEvents(jobFilePriority);
    m_jobOpen = false;
    m_sending = false;
    if (!m_connection->commandChannel())
        return;
    OvDataPack pack;
    OvDataPack::pack(pack, code);
    send(OvConnection::JobEndRequest, pack);
    postEvent(Event::make<FinishEvent>());
    publishEnd(code);
}

void OvTransferChannel::publishEnd(int code)
{
    // A job whose bytes all moved but that failed at the end did not end well.
    const bool complete = m_jobRemaining == 0 && code == Done;
    publish(m_policy.endedMessage, std::make_tuple(peerKey(), m_jobPath, complete, code));
    if (deferredEvents().empty())
        publish(m_policy.drainedMessage, std::make_tuple(peerKey()));
}

quint64 OvTransferChannel::progressPercent(quint64 total, quint64 remaining)
{
    if (total == 0)
        return 100;
    const quint64 moved = total - qMin(total, remaining);
    // In 128 bits: the moved bytes times 100 overflow 64 bits for totals
    // beyond 2^57.
    return quint64((unsigned __int128)(moved)*100 / total);
}

void OvTransferChannel::progressTick()
{
    if (m_jobTotal == 0)
        return;
    const quint64 remaining = m_jobRemaining;
    const quint64 percent = progressPercent(m_jobTotal, remaining);
    const quint64 speed = (m_lastRemaining - remaining) * 1000 / quint64(qMax(1, m_policy.progressPeriodMs));
    qCDebug(category()).noquote() << QStringLiteral("progress[%1] : speed [%2] remain[%3]").arg(percent).arg(speed).arg(remaining);
    publish(m_policy.progressMessage, std::make_tuple(peerKey(), m_jobPath, percent, speed));
    m_lastRemaining = remaining;
}

// ---- the command channel ----------------------------------------------------

void OvTransferChannel::send(int type, const OvDataPack &pack)
{
    m_connection->sendRequest(QSharedPointer<OvNetFuture>(), type, pack, false);
}

void OvTransferChannel::ask(int type, const OvDataPack &pack, std::function<void(int, const QVariant &)> done)
{
    auto future = QSharedPointer<OvNetFuture>::create(requestWaitMs);
    QPointer<QObject> alive(m_progressTimer);
    future->whenFinished([alive, done](const OvNetFuture &finished) {
        if (!alive)
            return;
        const QVariant answer = finished.result();
        const bool usable = finished.isAnswered() && answer.isValid() && answer.canConvert<int>();
        done(usable ? answer.toInt() : int(NoAnswer), answer);
    });
    m_connection->sendRequest(future, type, pack, false);
}
