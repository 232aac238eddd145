#pragma once
// What the inspector's tests share: a client socket of the inspector's
// server that reads what it is sent and writes records as a QSpy would.
#include "features/diagnostics/QSpyRecordReader.h"
#include "features/diagnostics/QSpyServer.h"
#include "support/OvWaitUntil.h"

#include <QDataStream>
#include <QLocalSocket>

#include <memory>

namespace QSpyTestSupport {

inline QSpyRecord captureRecord(const QRect &rect, const QString &className = QStringLiteral("QLabel"))
{
    QSpyRecord record;
    record.tag = QStringLiteral("capture");
    record.captured = true;
    record.position = rect.topLeft();
    record.size = rect.size();
    record.texts[0] = className;
    record.texts[1] = QStringLiteral("stage");
    record.texts[2] = QStringLiteral("Orvane");
    return record;
}

inline QByteArray bytesOf(const QSpyRecord &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    QSpyRecordReader::write(out, record);
    return bytes;
}

// A client as the inspected program holds it.
struct Client
{
    std::unique_ptr<QLocalSocket> socket = std::make_unique<QLocalSocket>();

    bool connectTo(QSpyServer &server, const QString &name = QSpyServer::defaultServerName())
    {
        const int before = server.clientCount();
        socket->connectToServer(name);
        return OvTest::turnEventsUntil([&] { return server.clientCount() > before; }, 5000);
    }
    void send(const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->flush();
    }
    // The capture states received so far.
    QList<bool> received()
    {
        QList<bool> states;
        QDataStream in(socket.get());
        while (socket->bytesAvailable() > 0) {
            bool on = false;
            in >> on;
            states.append(on);
        }
        return states;
    }
};

} // namespace QSpyTestSupport
