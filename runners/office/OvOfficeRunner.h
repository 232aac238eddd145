#pragma once
// The office runner's link to the main program: a thread of its own owns
// the local socket, frames the envelopes, watches the heartbeat and sends
// the converters' reports; the converters run on the main thread, where
// every command but ChangeSize is queued. The runner ends on Quit, on a lost
// link, after 30 s without a heartbeat and after a page conversion.
#include "office/OvOfficeMessage.h"
#include "office/Win32APIHelper.h"
#include "singleton/CreateInstance.h"

#include <QMutex>
#include <QSize>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class QLocalSocket;
class QTimer;
class OvEnvelopeReader;
class OvOfficeConverterBase;

class OvOfficeRunner : public QThread, public CreateInstance<OvOfficeRunner>
{
    Q_OBJECT
public:
    enum Notification : int { Converted = 0, ConvertFailed = 1, RunnerExit = 2, PageChanged = 3, PlayStateChanged = 7 };

    static constexpr int connectTimeoutMs = 2000;
    static constexpr int heartbeatTimeoutMs = 30000;
    static constexpr int linkQuitDelayMs = 2000;
    // How long the link thread waits, after its tail, for the main thread
    // to end the process in order before it ends it itself.
    static constexpr int forcedEndMs = 5000;
    static constexpr int joinTimeoutMs = 8000;
    // A link that sends more than this without an envelope end is dropped.
    static constexpr qsizetype receiveCapacity = 16 * 1024 * 1024;

    OvOfficeRunner(const QString &serverName, const QString &linkId);
    ~OvOfficeRunner() override;

    void startHeartbeatWatch();
    // Queues one report to the main program; true for Converted.
    bool sendNotification(int code, const QString &text);
    // Runs the closure on the link thread (at once when called there);
    // dropped when there is no socket.
    void runOnLinkThread(std::function<void()> closure);
    void openDocument(int kind, const QString &document, const QString &parameter);
    void setOfficeWindow(Win32APIHelper::HWND window) { officeWindow.store(window); }
    // The frame pump: runs the handler on the main thread while started
    // (Start to Stop) whenever something may wait to be copied: at Start,
    // when the reader hands a buffer back (FrameTaken) and on wakeCapture().
    // The handler answers in how many milliseconds it wants to look again
    // without such an event, 0 for never: a show standing still or a buffer
    // the reader holds costs no wake-ups. Main thread.
    void setCaptureHandler(std::function<int()> handler);
    // Something may wait to be copied: the pump runs once more soon. Any
    // thread.
    void wakeCapture();
    // Ends the process with a failed exit if the main thread has not ended
    // it within `ms` (a hung office call).
    void endAfterGrace(int ms);

    OvOfficeConverterBase *currentConverter() const { return converter; }
    // Asks the main thread's event loop to end; callable from any thread.
    static void quitApplicationLoop();

public Q_SLOTS:
    void onReadyRead();

protected:
    void run() override;

private:
    void dispatch(const OvOfficeMessage &message);
    // One run of the capture handler. Main thread.
    void pumpCapture();
    void queueToConverter(int type, const QVariant &value);
    void endLink(const char *reason);
    void linkTail();
    void writeRecord(int code, const QString &text);

    std::atomic<QLocalSocket *> socket{nullptr};
    QString serverName;
    QTimer *heartbeatTimer = nullptr;  // link thread
    OvEnvelopeReader *receiveBuffer = nullptr;  // link thread
    OvOfficeConverterBase *converter = nullptr;  // written on the main thread under converterMutex
    QMutex converterMutex;  // the converter against ChangeSize on the link thread
    QMutex socketMutex;     // the socket against posting from other threads
    std::atomic<Win32APIHelper::HWND> officeWindow{0};
    QTimer *captureLook = nullptr;  // main thread: the handler's own look again
    QString linkId;
    std::function<int()> captureHandler;  // main thread
    std::atomic<bool> capturePending{false};  // a pump run waits on the main thread
    std::atomic<bool> captureStarted{false};  // between Start and Stop
    std::atomic<bool> shuttingDown{false};
    std::atomic<bool> socketMade{false};
};
