#pragma once
// The file transfer of one peer connection: sends files and whole folders
// to the peer and receives what the peer sends, raw over the connection's
// transfer socket, one file after the other. Requests -2 to -6 on the
// command channel steer it (may I send this path, this file comes next,
// this file is done, the job ends, stop). A send of one path is a job; the
// jobs of a connection run one after the other and wait in the state
// machine meanwhile, and each job's files go before the next queued path.
//
// A received file is written under its final name plus the temporary
// suffix, its digest is checked against the offer, and it replaces the
// final name atomically; a folder is built under the temporary suffix and
// takes its final name once every file is in and its digest agrees. A
// directory job's names stay inside its folder. The receiver takes no byte
// beyond what the current file still lacks: surplus ends the job.
//
// The machine, its requests and its timer run on the station-network
// thread; while a file moves the channel's own thread (the data thread)
// holds the socket, pumps at most two blocks ahead of the socket on the
// sending side and buffers at most 4 MiB on the receiving side.
#include "network/transfer/OvTransferPolicy.h"
#include "network/link/OvTransferEndpoint.h"
#include "statemachine/StateMachine.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <set>

class OvConnection;
class QFile;
class QTcpSocket;
class QTimer;

class OvTransferChannel : public QThread, public StateMachine, public OvTransferEndpoint
{
public:
    enum Code { Done = 0, NoSpace = 1, CannotCreate = 2, NoAnswer = 3 };
    static constexpr int requestWaitMs = 30000;
    static constexpr qint64 blockBytes = 2097152;
    static constexpr qint64 bufferBytes = 4194304;
    static constexpr qint64 spareBytes = 1024;
    static constexpr const char *temporarySuffix = ".{9FA28B52-0BC5-4458-B38D-E74192223545}";

    // What is still to go to the peer, readable from any thread for as
    // long as anyone holds it (the channel may be gone by then).
    struct Pending
    {
        std::atomic<qint64> queuedBytes{0};
        std::atomic<quint64> jobRemaining{0};
        std::atomic<bool> sending{false};
        qint64 bytes() const { return queuedBytes.load() + (sending.load() ? qint64(jobRemaining.load()) : 0); }
    };

    OvTransferChannel(OvConnection *connection, OvTransferPolicy policy);
    ~OvTransferChannel() override;

    void sendFile(const QString &path);
    void sendFiles(const QStringList &paths);
    void pause(bool paused);
    void abortCurrent();
    void abortAll();

    // OvTransferEndpoint: requests -2 to -6 from the peer.
    QVariant answerRequest(int type, const OvRequestConnection &sender, const OvDataPack &pack) override;
    int onSendRequest(const QString &path, const OvMD5CacheEntry &entry, const QStringList &files);
    int onBeginFile(const QString &name, quint64 size);
    void onJobEnd(int code);
    void onAbort();
    void onNextFile();

    // Bytes still to go to the peer: the sending job's rest and the paths
    // queued behind it. Any thread.
    qint64 pendingBytes() const { return m_pending->bytes(); }
    std::shared_ptr<const Pending> pending() const { return m_pending; }
    bool isJobOpen() const { return m_jobOpen; }
    // (total - remaining) x 100 / total, rounded down; 100 for an empty total.
    static quint64 progressPercent(quint64 total, quint64 remaining);
    QString jobPath() const { return m_jobPath; }

protected:
    void run() override;

private:
    QString peerKey() const;
    const QLoggingCategory &category() const { return *m_policy.category; }
    void buildStates();
    void postWaiting(const EventPtr &event, int priority);

    // sending side
    void requestSend(const QString &path);
    void prepareFile(const QString &name);
    void pushBlocks();
    // receiving side
    void pullBytes();
    void finishReceivedFile();
    int installReceivedFile();
    void nextFileOrEnd(int code);
    int completeDirectory();
    void dropIncompleteDirectory();
    // both
    void startDataThread(bool sending);
    void stopDataThread();
    void endReceivedFile();
    void openJob();
    void closeJob(int code);
    void publishEnd(int code);
    void progressTick();
    void send(int type, const OvDataPack &pack);
    void ask(int type, const OvDataPack &pack, std::function<void(int code, const QVariant &answer)> done);
    void protocolError(const QString &what);
    bool hasDigest() const;

    OvConnection *m_connection;
    OvTransferPolicy m_policy;
    QTcpSocket *m_socket = nullptr;
    std::atomic<QObject *> m_worker{nullptr};
    QTimer *m_progressTimer;
    quint64 m_lastRemaining = 0;
    std::shared_ptr<Pending> m_pending;
    std::atomic<quint64> &m_jobRemaining;
    quint64 m_jobTotal = 0;
    QString m_jobPath;
    QString m_filePath;
    quint64 m_fileSize = 0;
    std::atomic<quint64> m_fileRemaining{0};
    QFile *m_file = nullptr;
    QDir m_dir;
    bool m_isDir = false;

    // Beyond the bare transfer: who is sending, the offer taken, and the
    // guards that keep late answers and stray bytes out of later jobs.
    QByteArray m_buffer;  // the receiving data thread's
    qint64 m_bufferUsed = 0;
    std::atomic<bool> &m_sending;
    std::atomic<bool> m_surplus{false};
    std::atomic<qint64> &m_queuedBytes;
    bool m_jobOpen = false;
    bool m_jobRequested = false;
    bool m_receivingJob = false;
    bool m_fileInstalled = false;
    bool m_dirInstalled = false;
    int m_filesDone = 0;
    quint64 m_jobSerial = 0;
    OvMD5CacheEntry m_offered;
    std::set<QString> m_offeredNames;
    QString m_tempDirPath;
    QThread *m_networkThread;

    TransitionTarget m_root, m_fileIdle, m_preparing, m_sendingState, m_running, m_paused, m_receiving,
        m_jobIdle, m_requesting, m_job, m_sendWatch, m_receiveWatch;
};
