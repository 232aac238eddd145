#pragma once
// The main program's end of the link to one runner process: it starts the
// runner, waits for it to connect back, reports once whether the runner came
// up and finished its first job (transDone), keeps the runner alive with
// heart-beats, carries messages both ways and ends the runner when told to
// quit or when something goes wrong. Subclasses say how their runner starts
// and what their messages mean. Lives on one thread; others reach it through
// a dispatcher.
#include "invoker/Receiver.h"
#include "statemachine/StateMachine.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>
#include <QPointer>
#include <QStringList>

class QLocalSocket;
class QTimer;

namespace OvCrossProcessTransferSpace {
OV_DECLARE_EVENT(StartProcessEvent)
OV_DECLARE_EVENT(StartProcessDoneEvent)
OV_DECLARE_EVENT(ConnectEvent)
OV_DECLARE_EVENT(ConvertDoneEvent)
OV_DECLARE_EVENT(QuitEvent)
}

class OvCrossProcessTransfer : public Receiver, public StateMachine
{
    Q_OBJECT
public:
    // Messages the base class knows, in both directions.
    enum MessageType : qint32 { Succeeded = 0, Failed = 1, Closing = 2, Quit = 5 };

    struct Timeouts
    {
        int connectMs = 10000;     // from the start until the runner connects
        int convertMs = 60000;     // from the start until the runner's first report
        int heartBeatMs = 1000;    // between heart-beats while connected
    };

    explicit OvCrossProcessTransfer(QObject *parent = nullptr);
    ~OvCrossProcessTransfer() override;

    // Tests shorten the timers; set before start().
    void setTimeouts(const Timeouts &timeouts) { this->timeouts = timeouts; }
    // Longest envelope taken from the runner before the link is dropped.
    void setReceiveCapacity(qsizetype bytes) { reader = OvEnvelopeReader(bytes); }

    void start(const QStringList &arguments);
    // `received` holds what the runner wrote after its link id in the same read.
    // False when the link already has a socket or is ending; the caller keeps it.
    bool attachSocket(QLocalSocket *socket, const QByteArray &received = {});
    // Reads the envelopes in bytes the runner wrote, as they come on the link.
    void receive(const QByteArray &bytes);
    void quit(const QString &reason);

    // Told to quit, or the runner is closing: the link is on its way out.
    bool isEnding() const { return ending; }
    int result() const { return resultCode; }
    QString reason() const { return reasonText; }

    template <class... Fields>
    void sendMessage(qint32 type, const Fields &...fields)
    {
        writeToSocket(OvRecordEnvelope::message(type, fields...));
    }

Q_SIGNALS:
    void transDone(int result, QString reason);

protected:
    virtual void startProcess(QStringList arguments) = 0;
    virtual void onConnected() {}
    virtual void handleMessage(int type, QDataStream &stream);

    bool hasSocket() const { return !socket.isNull(); }
    // A runner program that is not there cannot connect: the link ends at
    // once with `reason` (true), without waiting for the connect time-out.
    bool quitWhenMissing(const QString &program, const QString &reason);

private:
    void buildStates();
    void readEnvelopes();
    void handleRecord(const QByteArray &payload);
    void writeToSocket(const QByteArray &bytes);
    void releaseSocket();

    QPointer<QLocalSocket> socket;
    OvEnvelopeReader reader;
    Timeouts timeouts;
    int resultCode = 1;
    QString reasonText;
    bool ending = false;

    TransitionTarget aliveTarget, idleTarget, convertingTarget, finishedTarget;
    TransitionTarget waitStartTarget, connectingTarget, connectedTarget;
};
