#include "office/OvOfficeRunner.h"

#include "office/OvDesktopHelpers.h"
#include "office/OvOfficeConverterBase.h"
#include "office/shared/OvOfficeLogger.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "officeauto/OvPrivateOffice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QTimer>

#include <thread>
#include <unistd.h>

void OvOfficeRunner::quitApplicationLoop()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

OvOfficeRunner::OvOfficeRunner(const QString &serverName, const QString &linkId)
    : serverName(serverName), linkId(linkId)
{
    start(QThread::InheritPriority);
    QElapsedTimer clock;
    clock.start();
    while (!socketMade.load() && clock.elapsed() < joinTimeoutMs)
        QThread::yieldCurrentThread();
}

OvOfficeRunner::~OvOfficeRunner()
{
    if (converter) {
        converter->quit();
        QMutexLocker lock(&converterMutex);
        delete converter;
        converter = nullptr;
    }
    // Whatever was queued to the link thread goes out before it ends.
    if (socket.load()) {
        auto flushed = std::make_shared<QSemaphore>();
        runOnLinkThread([flushed] { flushed->release(); });
        flushed->tryAcquire(1, linkQuitDelayMs);
    }
    shuttingDown.store(true);
    quit();
    if (!wait(joinTimeoutMs)) {
        OvOfficeLogger::log("link thread did not end, process exit.");
        _exit(0);
    }
    OvOfficeLogger::log("OfficeRunner Exit.");
}

void OvOfficeRunner::run()
{
    OvOfficeLogger::log("Office process start...");
    auto *link = new QLocalSocket;
    receiveBuffer = new OvEnvelopeReader(receiveCapacity);
    socket.store(link);
    socketMade.store(true);

    link->connectToServer(serverName);
    if (!link->waitForConnected(connectTimeoutMs)) {
        OvOfficeLogger::log("connect server failed, server name: ", serverName);
        quitApplicationLoop();
        {
            QMutexLocker lock(&socketMutex);
            socket.store(nullptr);
        }
        delete link;
        delete receiveBuffer;
        receiveBuffer = nullptr;
        return;
    }
    link->write(linkId.toLocal8Bit());
    link->flush();
    connect(link, &QLocalSocket::readyRead, this, &OvOfficeRunner::onReadyRead, Qt::DirectConnection);
    connect(link, &QLocalSocket::disconnected, link,
            [this] { endLink("Lost connection to the server, process exit."); }, Qt::DirectConnection);
    startHeartbeatWatch();
    exec();
    linkTail();

    // The main thread normally ends the process in order now; one that
    // does not is not waited for longer than this.
    QElapsedTimer clock;
    clock.start();
    while (!shuttingDown.load()) {
        if (clock.elapsed() >= forcedEndMs) {
            OvOfficeLogger::log("main thread did not end, process exit.");
            _exit(0);
        }
        QThread::msleep(20);
    }
}

void OvOfficeRunner::linkTail()
{
    delete heartbeatTimer;
    heartbeatTimer = nullptr;
    const Win32APIHelper::HWND window = officeWindow.load();
    OvOfficeLogger::log("Quit In Thread And Kill COM Process : ", qulonglong(window));
    if (window)
        endWindowProcess(window);
    OvPrivateOffice::endStarted();
    QLocalSocket *link = socket.load();
    writeRecord(RunnerExit, QString());
    link->waitForBytesWritten(1000);
    link->disconnect();
    {
        QMutexLocker lock(&socketMutex);
        socket.store(nullptr);
    }
    delete link;
    delete receiveBuffer;
    receiveBuffer = nullptr;
}

void OvOfficeRunner::startHeartbeatWatch()
{
    if (!heartbeatTimer) {
        heartbeatTimer = new QTimer;
        heartbeatTimer->setSingleShot(true);
        connect(heartbeatTimer, &QTimer::timeout, heartbeatTimer,
                [this] { endLink("No heartbeat detected, process exit."); }, Qt::DirectConnection);
    }
    heartbeatTimer->start(heartbeatTimeoutMs);
    OvOfficeLogger::log("Heatbeat start ...");
}

void OvOfficeRunner::endLink(const char *reason)
{
    if (reason)
        OvOfficeLogger::log(reason);
    quitApplicationLoop();
    QLocalSocket *link = socket.load();
    if (!link)
        return;
    // The application ends first; the link a little later, so that what the
    // converter still reports on its way out goes out.
    QTimer::singleShot(linkQuitDelayMs, link, [this] { quit(); });
}

void OvOfficeRunner::onReadyRead()
{
    QLocalSocket *link = socket.load();
    if (!link || !receiveBuffer)
        return;
    receiveBuffer->append(link->readAll());
    for (;;) {
        QByteArray record;
        switch (receiveBuffer->next(&record)) {
        case OvEnvelopeReader::Status::HeartBeat:
            startHeartbeatWatch();
            break;
        case OvEnvelopeReader::Status::Record:
            dispatch(OvOfficeMessage::fromRecord(record));
            break;
        case OvEnvelopeReader::Status::Invalid:
            break;
        case OvEnvelopeReader::Status::Overflow:
            link->disconnect(this);
            endLink("receive buffer overflow, link dropped.");
            return;
        case OvEnvelopeReader::Status::NeedMore:
            return;
        }
    }
}

void OvOfficeRunner::dispatch(const OvOfficeMessage &message)
{
    switch (message.type) {
    case OvOfficeMessage::Open: {
        OvOfficeLogger::log("Recv Msg [Open]: ", "文档：", message.document, "缓存目录: ", message.parameter);
        QMetaObject::invokeMethod(this, [this, message] {
            openDocument(message.kind, message.document, message.parameter);
        }, Qt::QueuedConnection);
        break;
    }
    case OvOfficeMessage::Previous:
        OvOfficeLogger::log("Recv Msg [Previous]: ");
        queueToConverter(message.type, QVariant());
        break;
    case OvOfficeMessage::Next:
        OvOfficeLogger::log("Recv Msg [Next]: ");
        queueToConverter(message.type, QVariant());
        break;
    case OvOfficeMessage::SetPage:
        OvOfficeLogger::log("Recv Msg [SETPAGE]: ChangePage ", message.page);
        queueToConverter(message.type, message.page);
        break;
    case OvOfficeMessage::Quit:
        OvOfficeLogger::log("Recv Msg [Quit]");
        endLink(nullptr);
        break;
    case OvOfficeMessage::Start:
        OvOfficeLogger::log("Recv Msg [Start]");
        queueToConverter(message.type, QVariant());
        captureStarted.store(true);
        wakeCapture();
        break;
    case OvOfficeMessage::Stop:
        OvOfficeLogger::log("Recv Msg [Stop]");
        queueToConverter(message.type, QVariant());
        captureStarted.store(false);
        break;
    case OvOfficeMessage::ChangeSize: {
        OvOfficeLogger::log("Recv Msg [ChangeSize]: ", message.size);
        QMutexLocker lock(&converterMutex);
        if (converter)
            converter->handleCommand(message.type, message.size);
        break;
    }
    case OvOfficeMessage::PlayPause:
        OvOfficeLogger::log("Recv Msg [PLAYPAUSE] ");
        queueToConverter(message.type, QVariant());
        break;
    case OvOfficeMessage::FrameTaken:
        // One a frame: not logged.
        wakeCapture();
        break;
    default:
        break;
    }
}

void OvOfficeRunner::queueToConverter(int type, const QVariant &value)
{
    QMetaObject::invokeMethod(this, [this, type, value] {
        if (converter)
            converter->handleCommand(type, value);
    }, Qt::QueuedConnection);
}

void OvOfficeRunner::openDocument(int kind, const QString &document, const QString &parameter)
{
    OvOfficeConverterBase *next = createOfficeConverter(kind, document, parameter, this);
    if (!next) {
        OvOfficeLogger::log("Open: no converter of kind", kind);
        return;
    }
    // One document at a time: the one before is closed first.
    if (converter)
        converter->quit();
    {
        QMutexLocker lock(&converterMutex);
        delete converter;
        converter = next;
    }
    if (converter->convert() && kind != 3)
        quitApplicationLoop();
}

void OvOfficeRunner::setCaptureHandler(std::function<int()> handler)
{
    captureHandler = std::move(handler);
    if (!captureLook) {
        captureLook = new QTimer(this);
        captureLook->setSingleShot(true);
        connect(captureLook, &QTimer::timeout, this, [this] { wakeCapture(); });
    }
    captureLook->stop();
}

void OvOfficeRunner::wakeCapture()
{
    // At most one run waits on the main thread: a burst of events (the
    // reader's notices, the show's drawing) is one run.
    if (!captureStarted.load() || capturePending.exchange(true))
        return;
    QMetaObject::invokeMethod(this, [this] { pumpCapture(); }, Qt::QueuedConnection);
}

void OvOfficeRunner::pumpCapture()
{
    capturePending.store(false);
    if (!captureStarted.load() || !captureHandler)
        return;
    const int lookAgainMs = captureHandler();
    // An event before then runs the pump anyway; the look is put off again.
    if (lookAgainMs > 0)
        captureLook->start(lookAgainMs);
    else
        captureLook->stop();
}

bool OvOfficeRunner::sendNotification(int code, const QString &text)
{
    runOnLinkThread([this, code, text] { writeRecord(code, text); });
    return code == Converted;
}

void OvOfficeRunner::writeRecord(int code, const QString &text)
{
    OvOfficeLogger::log("reason : ", text);
    QLocalSocket *link = socket.load();
    if (!link)
        return;
    link->write(OvRecordEnvelope::message(qint32(code), text));
    link->flush();
}

void OvOfficeRunner::runOnLinkThread(std::function<void()> closure)
{
    if (QThread::currentThread() == this) {
        if (socket.load())
            closure();
        return;
    }
    QMutexLocker lock(&socketMutex);
    if (QLocalSocket *link = socket.load())
        QMetaObject::invokeMethod(link, std::move(closure), Qt::QueuedConnection);
}

void OvOfficeRunner::endAfterGrace(int ms)
{
    std::thread([ms] {
        QThread::msleep(ulong(ms));
        OvOfficeRunner *runner = instance();
        if (runner && !runner->shuttingDown.load()) {
            OvOfficeLogger::log("office call still blocked, process exit.");
            _exit(1);
        }
    }).detach();
}
