#include "media/OvCrossProcessTransfer.h"

#include "media/OvMediaLog.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

using namespace OvCrossProcessTransferSpace;

namespace {

// A timer owned by the transfer for as long as its state lasts.
QTimer *startStateTimer(QObject *owner, int ms, bool repeating, std::function<void()> onTimeout)
{
    auto *timer = new QTimer(owner);
    timer->setSingleShot(!repeating);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(onTimeout));
    timer->start(ms);
    return timer;
}

void stopTimer(QTimer *&timer)
{
    delete timer;
    timer = nullptr;
}

} // namespace

OvCrossProcessTransfer::OvCrossProcessTransfer(QObject *parent)
    : Receiver(parent)
{
    buildStates();
    StateMachine::start(aliveTarget);
}

OvCrossProcessTransfer::~OvCrossProcessTransfer()
{
    releaseSocket();
}

void OvCrossProcessTransfer::buildStates()
{
    aliveTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        // The process region first: it is left first, so transDone goes out
        // before the quit message.
        state->addRegion(idleTarget);
        state->addRegion(waitStartTarget);
        state->addTransition("QuitEvent", StateMachine::freshStateTarget,
                             [this](const StatePtr &, const EventPtr &) { deleteLater(); });
        return state;
    };

    idleTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("StartProcessEvent", convertingTarget, [this](const StatePtr &, const EventPtr &event) {
            startProcess(std::any_cast<QStringList>(event->data));
            postEvent(Event::make<StartProcessDoneEvent>());
        });
        return state;
    };

    convertingTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        auto timer = std::make_shared<QTimer *>(nullptr);
        state->enter = [this, timer] {
            *timer = startStateTimer(this, timeouts.convertMs, false, [this] { quit(tr("转换超时")); });
        };
        state->exit = [this, timer] {
            stopTimer(*timer);
            emit transDone(resultCode, reasonText);
        };
        state->addTransition("ConvertDoneEvent", finishedTarget);
        return state;
    };

    finishedTarget = StateMachine::freshStateTarget;

    waitStartTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("StartProcessDoneEvent", connectingTarget);
        return state;
    };

    connectingTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        auto timer = std::make_shared<QTimer *>(nullptr);
        state->enter = [this, timer] {
            *timer = startStateTimer(this, timeouts.connectMs, false, [this] { quit(tr("启动转换器失败")); });
        };
        state->exit = [timer] { stopTimer(*timer); };
        state->addTransition("ConnectEvent", connectedTarget);
        return state;
    };

    connectedTarget = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        auto timer = std::make_shared<QTimer *>(nullptr);
        state->enter = [this, timer] {
            *timer = startStateTimer(this, timeouts.heartBeatMs, true,
                                [this] { writeToSocket(OvRecordEnvelope::heartBeat()); });
        };
        state->exit = [this, timer] {
            stopTimer(*timer);
            sendMessage(Quit);
        };
        return state;
    };
}

void OvCrossProcessTransfer::start(const QStringList &arguments)
{
    postEvent(Event::make<StartProcessEvent>(arguments));
}

bool OvCrossProcessTransfer::attachSocket(QLocalSocket *newSocket, const QByteArray &received)
{
    if (!newSocket || socket || ending)
        return false;
    socket = newSocket;
    connect(socket, &QLocalSocket::disconnected, this, [this] { quit(tr("连接断开")); });
    connect(socket, &QLocalSocket::readyRead, this, &OvCrossProcessTransfer::readEnvelopes);
    onConnected();
    postEvent(Event::make<ConnectEvent>());
    // What came with the link id, and anything already waiting, raises no
    // further readyRead: read it now.
    receive(received);
    // A runner that wrote its id and left at once went before we listened.
    if (!socket || socket->state() == QLocalSocket::UnconnectedState)
        quit(tr("连接断开"));
    return true;
}

void OvCrossProcessTransfer::quit(const QString &reason)
{
    resultCode = 1;
    reasonText = reason;
    ending = true;
    postEvent(Event::make<QuitEvent>());
}

bool OvCrossProcessTransfer::quitWhenMissing(const QString &program, const QString &reason)
{
    const QFileInfo info(program);
    if (info.isFile() && info.isExecutable())
        return false;
    qCWarning(lcMedia) << "runner not found at" << program;
    quit(reason);
    return true;
}

void OvCrossProcessTransfer::readEnvelopes()
{
    receive(socket ? socket->readAll() : QByteArray());
}

void OvCrossProcessTransfer::receive(const QByteArray &bytes)
{
    reader.append(bytes);
    while (!ending) {
        QByteArray payload;
        switch (reader.next(&payload)) {
        case OvEnvelopeReader::Status::Record:
            handleRecord(payload);
            break;
        case OvEnvelopeReader::Status::HeartBeat:
            break;
        case OvEnvelopeReader::Status::Invalid:
            qCWarning(lcMedia) << "runner link: dropped an envelope that is not Base64 text";
            break;
        case OvEnvelopeReader::Status::Overflow:
            qCWarning(lcMedia) << "runner link: an envelope grew beyond the receive capacity; link dropped";
            quit(tr("消息过长, 连接断开"));
            return;
        case OvEnvelopeReader::Status::NeedMore:
            return;
        }
    }
}

void OvCrossProcessTransfer::handleRecord(const QByteArray &payload)
{
    QDataStream stream(payload);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    qint32 type = 0;
    stream >> type;
    if (stream.status() != QDataStream::Ok) {
        qCWarning(lcMedia) << "runner link: dropped a record too short to hold its type";
        return;
    }
    switch (type) {
    case Succeeded:
    case Failed: {
        QString text;
        stream >> text;
        // A report that does not read is no success.
        const bool damaged = stream.status() != QDataStream::Ok;
        if (damaged)
            qCWarning(lcMedia) << "runner link: a damaged report of the job taken as its failure";
        resultCode = type == Succeeded && !damaged ? 0 : 1;
        reasonText = damaged ? tr("消息损坏") : text;
        postEvent(Event::make<ConvertDoneEvent>());
        break;
    }
    case Closing:
        ending = true;
        postEvent(Event::make<QuitEvent>());
        break;
    default:
        handleMessage(type, stream);
        break;
    }
}

void OvCrossProcessTransfer::handleMessage(int, QDataStream &)
{
}

void OvCrossProcessTransfer::writeToSocket(const QByteArray &bytes)
{
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(bytes);
    socket->flush();
}

void OvCrossProcessTransfer::releaseSocket()
{
    if (!socket)
        return;
    QLocalSocket *closing = socket;
    socket = nullptr;
    closing->disconnect(this);
    // Let what is still queued (the quit message) go out before the socket goes.
    if (closing->state() == QLocalSocket::UnconnectedState) {
        closing->deleteLater();
        return;
    }
    QObject::connect(closing, &QLocalSocket::disconnected, closing, &QObject::deleteLater);
    closing->disconnectFromServer();
}
