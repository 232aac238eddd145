#pragma once
// The log manager: every log message of the program, from any thread, is
// queued here; one writer thread turns each into a line of the current log
// file and an entry of the in-memory list that the log panel shows.
//
// A line is the time ("yyyy-MM-dd hh:mm:ss:zzz"), the level title, the module
// title, the category and the text, each followed by a tab, then a line
// break; files are UTF-8. A file is named by the local time it was begun
// ("yyyyMMddhhmmsszzz.log") in the log folder; a new one is begun after
// 10,485,760 characters. At start the manager deletes its own log files (only
// names of that form) older than seven days. The list keeps at most 1000
// messages: a message that finds it full first trims it to the newest 500.
//
// Bus messages: 2301 (a message was added to the list) and 2302 (one was
// removed), both posted with the OvLogRecordPtr; 2303 (a player-core line,
// "<level>*####*<text>") is followed. The manager is the log panel's store
// (OvLogStore) while it lives.
#include "singleton/Instance.h"
#include "smalldialogs/OvLogStore.h"

#include <QDateTime>
#include <QFile>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

// One message: the log panel's record (module, category, level, text, time).
// The category is empty for messages without one; the file names it "default".
using OvLogMessage = OvLogRecord;
using OvLogMessagePtr = OvLogRecordPtr;

class OvLogMsgManage : public QObject, public OvLogStore, public Instance<OvLogMsgManage>
{
    Q_OBJECT
public:
    static constexpr qint64 maxFileChars = 10485760;
    static constexpr int listLimit = 1000;
    static constexpr int listKeptAfterTrim = 500;
    static constexpr int purgeAfterDays = 7;
    static constexpr int idlePollMs = 200;
    static constexpr int quitWaitMs = 1000;

    struct Options
    {
        QString logFolder;             // without the trailing "/"
        bool handleQtMessages = false; // install handleQtMessage
        bool debugInfo = false;        // write debug messages too
        qint64 maxFileChars = OvLogMsgManage::maxFileChars;
        bool subscribeToBus = true;
    };

    bool deleteAtRelease = true;

    // Reads the log folder and "HandleQtMsg" (on when never set) /
    // "DebugInfoValid" from the settings, writing both back.
    OvLogMsgManage();
    explicit OvLogMsgManage(const Options &options);
    ~OvLogMsgManage() override;

    static OvLogMsgManage *instance() { return Instance<OvLogMsgManage>::instance(); }

    virtual void debug(int module, const QString &text);
    virtual void info(int module, const QString &text);
    virtual void warning(int module, const QString &text);
    virtual void error(int module, const QString &text);

    // Queues a message; dropped once the manager is stopping.
    void addMessage(int level, int module, const QString &text, const QString &category = QString());

    // The listed messages the filter accepts (all without one), in list order.
    QList<OvLogMessagePtr> messages(const Filter &filter = Filter()) const override;
    // Removes the listed messages the predicate accepts (all without one),
    // posting 2302 with each.
    void removeMessages(const Filter &predicate = Filter()) override;

    // The Qt message handler installed when "HandleQtMsg" is on.
    static void handleQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);
    // The bus form of a player-core line; false when it is dropped.
    static bool parseCoreLine(const QString &line, int *level, QString *text);

    // Deletes the files named "yyyyMMddhhmmsszzz.log" in the folder whose
    // creation (else modification) time lies more than `days` days before
    // now; returns how many were deleted. Other files are never touched.
    static int purgeOldLogs(const QString &folder, const QDateTime &now, int days = purgeAfterDays);
    static bool isOwnLogFileName(const QString &fileName);
    // The line the writer writes for a message.
    static QString formatLine(const OvLogMessage &message);

    QString logFolder() const { return options.logFolder; }
    // The file written last; empty before the first line.
    QString currentLogFile() const;
    int minimumLevel() const { return minLevel; }
    // Waits until the writer has taken every queued message (tests).
    bool flush(int timeoutMs = 5000);
    bool isStopping() const { return stopping.load(); }

public Q_SLOTS:
    void onAboutToQuit();

protected:
    void customEvent(QEvent *event) override;

private:
    void start();
    void writerLoop();
    bool takeNext(OvLogMessagePtr *message);
    void writeLine(const QString &line);
    void beginFile();
    void appendToList(const OvLogMessagePtr &message);
    void postRemoved(const QList<OvLogMessagePtr> &removed);

    Options options;
    int minLevel = 2;
    QtMessageHandler previousHandler = nullptr;
    bool handlerInstalled = false;

    mutable std::shared_mutex listLock;
    QList<OvLogMessagePtr> list;

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<OvLogMessagePtr> queue;
    int inFlight = 0;   // messages taken but not yet written

    QThreadPool pool;
    QFuture<void> writer;
    std::atomic<bool> stopping{false};

    mutable std::mutex fileLock;
    QFile file;
    qint64 fileChars = 0;
};
