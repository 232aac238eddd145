#pragma once
// What the daemon link's suites share: a socket name in a folder of the
// suite's own, a bus receiver that keeps what one link posts, and a raw
// peer socket that writes and reads the link's records by hand.
#include "remote/daemonlink/OvDaemonLinkRecords.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvWaitUntil.h"

#include <QLocalSocket>
#include <QTemporaryDir>

#include <tuple>

namespace DaemonLinkTest {

struct SocketFolder
{
    QTemporaryDir folder;
    QString name(const QString &base = QStringLiteral("OrvaneY4_DaemonLib")) const
    {
        return folder.path() + QLatin1Char('/') + base;
    }
};

// What one link posted on the bus: the link states and the commands.
class LinkBus : public QObject
{
public:
    LinkBus(QObject *sender, std::initializer_list<int> commands)
    {
        OvMsgEngine::instance()->subscribe(this, 13001, sender);
        for (int id : commands)
            OvMsgEngine::instance()->subscribe(this, id, sender);
    }
    ~LinkBus() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<bool> states;
    struct Command
    {
        int type = 0;
        OvDataPack pack;
    };
    QList<Command> commands;
    // Every event that was not of the expected value type.
    int strays = 0;

    bool isUp() const { return !states.isEmpty() && states.last(); }

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (int(event->type()) == 13001) {
            const bool *up = any ? any->valueAs<bool>() : nullptr;
            up ? void(states.append(*up)) : void(++strays);
            return;
        }
        const auto *command = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr;
        if (!command) {
            ++strays;
            return;
        }
        commands.append({std::get<0>(*command), std::get<1>(*command)});
    }
};

// A peer that speaks the link's records by hand.
struct RawPeer
{
    QLocalSocket socket;
    OvEnvelopeReader reader;

    bool connectTo(const QString &name)
    {
        socket.connectToServer(name);
        return socket.waitForConnected(2000);
    }
    void send(const QByteArray &record) { sendBytes(OvRecordEnvelope::wrap(record)); }
    void sendBytes(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // The next record the link wrote, or empty when none came in time.
    QByteArray nextRecord(int timeoutMs = 5000)
    {
        QByteArray record;
        OvTest::turnEventsUntil([&] {
            reader.append(socket.readAll());
            return reader.next(&record) == OvEnvelopeReader::Status::Record;
        }, timeoutMs);
        return record;
    }
};

} // namespace DaemonLinkTest
