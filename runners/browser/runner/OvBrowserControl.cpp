#include "runner/OvBrowserControl.h"

#include "envelope/OvRecordEnvelope.h"
#include "office/shared/OvOfficeLogger.h"
#include "runner/OvBrowserRunner.h"

#include <QCoreApplication>

OvBrowserControl::OvBrowserControl(const QString &serverName, const BrowserParams &params, const QString &linkId,
                                   QObject *parent)
    : QObject(parent), socket(this), quitProgram([] { QCoreApplication::exit(0); })
{
    OvOfficeLogger::log("Begin...");
    if (!standAloneMode()) {
        socket.connectToServer(serverName, QIODevice::ReadWrite);
        if (!socket.waitForConnected(connectTimeout))
            return;
        socket.write(linkId.toLocal8Bit());
        socket.flush();
        OvOfficeLogger::log("connect done");
    }
    connected = true;
    runner = std::make_unique<OvBrowserRunner>(params);
    wasMuted = runner->isMuted();
    runner->setOnScreen(!params.hidden);
    runner->show();
    connect(&socket, &QLocalSocket::readyRead, this, &OvBrowserControl::onReadyRead);
    connect(&socket, &QLocalSocket::disconnected, this, [this] { end("连接断开, 退出程序"); });
    connect(runner.get(), &OvBrowserRunner::loadFinished, this, &OvBrowserControl::onPageLoaded);
    connect(runner.get(), &OvBrowserRunner::settingDone, this, &OvBrowserControl::onSettingDone);
    if (!standAloneMode())
        startHeartbeatWatch();
    sendReady();
}

OvBrowserControl::~OvBrowserControl() = default;

void OvBrowserControl::end(const char *reason)
{
    OvOfficeLogger::log(reason);
    quitProgram();
}

void OvBrowserControl::onReadyRead()
{
    receiveBuffer.append(socket.readAll());
    for (;;) {
        QByteArray payload;
        switch (receiveBuffer.next(&payload)) {
        case OvEnvelopeReader::Status::HeartBeat:
            startHeartbeatWatch();
            continue;
        case OvEnvelopeReader::Status::Record:
            handleMessage(OvBrowserMessage::read(payload));
            continue;
        case OvEnvelopeReader::Status::Invalid:
            continue;
        case OvEnvelopeReader::Status::Overflow:
            socket.disconnect(this);
            end("receive buffer overflow, link ended");
            return;
        case OvEnvelopeReader::Status::NeedMore:
            return;
        }
    }
}

void OvBrowserControl::handleMessage(const OvBrowserMessage &message)
{
    if (!message.valid || !runner)
        return;
    switch (message.type) {
    case OvBrowserMessage::Quit:
        OvOfficeLogger::log("Receive Quit Message");
        quitProgram();
        break;
    case OvBrowserMessage::SetMute:
        wasMuted = message.flag;
        OvOfficeLogger::log("Receive SetMute Message : ", message.flag);
        runner->setMuted(message.flag);
        break;
    case OvBrowserMessage::SetVisible:
        OvOfficeLogger::log("Receive SetVisible Message : ", message.flag);
        runner->setOnScreen(true);
        break;
    case OvBrowserMessage::ChangeUrl:
        OvOfficeLogger::log("Receive ChangeUrl Message : ", loggableUrl(message.text));
        runner->loadUrl(QUrl(message.text));
        break;
    case OvBrowserMessage::WholeImage:
        OvOfficeLogger::log("Receive WholeImage");
        runner->writeWholeFrame();
        break;
    case OvBrowserMessage::UpdateBrowserParams:
        OvOfficeLogger::log("Receive UpdateBrowserParams");
        runner->applyParams(message.params);
        break;
    case OvBrowserMessage::EnterSetting:
        wasMuted = runner->isMuted();
        OvOfficeLogger::log("Receive EnterSetting Message");
        if (wasMuted)
            runner->setMuted(false);
        runner->setOnScreen(true);
        break;
    default:
        break;
    }
}

void OvBrowserControl::startHeartbeatWatch()
{
    delete heartbeat;
    heartbeat = new QTimer(this);
    heartbeat->setSingleShot(true);
    connect(heartbeat, &QTimer::timeout, this, [this] { end("心跳终止，退出程序"); });
    OvOfficeLogger::log("bong");
    heartbeat->start(heartbeatTimeout);
}

void OvBrowserControl::sendReady()
{
    OvOfficeLogger::log("Connect Done");
    const QSize size = runner->pageSize();
    send(OvRecordEnvelope::message(qint32(OvBrowserMessage::Ready),
                                   QStringLiteral("%1X%2X%3").arg(size.width()).arg(size.height()).arg(runner->winId())));
}

void OvBrowserControl::onPageLoaded(bool, const QImage &picture)
{
    send(OvRecordEnvelope::message(qint32(OvBrowserMessage::PageLoaded), runner->title().trimmed(), picture,
                                   runner->currentUrl().toString()));
}

void OvBrowserControl::onSettingDone()
{
    if (standAloneMode()) {
        runner->showMinimized();
        return;
    }
    if (wasMuted)
        runner->setMuted(true);
    runner->setOnScreen(false);
    send(OvRecordEnvelope::message(qint32(OvBrowserMessage::SettingDone), runner->currentParams()));
}

void OvBrowserControl::send(const QByteArray &envelope)
{
    if (socket.state() != QLocalSocket::ConnectedState)
        return;
    socket.write(envelope);
    socket.flush();
}
