// A fake runner process for the runner-link tests. It connects to the local
// server named by its first argument and plays the script of its third
// argument, a list of steps separated by ";":
//
//   id                  write the link id (second argument), no envelope
//   id+send:T:TEXT      the link id and a message in one write
//   send:T:TEXT         message type T with one text field
//   send:T              message type T without fields
//   split:T:TEXT        a message in two writes, cut inside the end mark
//   raw:BYTES           bytes as they stand ("<<" is a heart-beat)
//   flood:N             N bytes of Base64 text that never end an envelope
//   close               disconnect and end
//
// After the script it stays connected, answering nothing, until it receives
// the quit message (5) or the connection ends. Every message it receives is
// appended to the file named by a fourth argument, one line each: the type,
// or "hb" for a heart-beat. It never runs longer than 60 s.
#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

namespace {

QByteArray messageFor(const QStringList &parts)
{
    const qint32 type = parts.value(1).toInt();
    if (parts.size() < 3)
        return OvRecordEnvelope::message(type);
    return OvRecordEnvelope::message(type, parts.mid(2).join(':'));
}

void write(QLocalSocket &socket, const QByteArray &bytes)
{
    socket.write(bytes);
    socket.flush();
    socket.waitForBytesWritten(5000);
}

void logReceived(const QString &path, const QByteArray &line)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
}

bool playStep(QLocalSocket &socket, const QString &step, const QByteArray &linkId)
{
    const QStringList parts = step.split(':');
    const QString verb = parts.value(0);
    if (verb == QLatin1String("id"))
        write(socket, linkId);
    else if (verb == QLatin1String("id+send"))
        write(socket, linkId + messageFor(parts));
    else if (verb == QLatin1String("send"))
        write(socket, messageFor(parts));
    else if (verb == QLatin1String("split")) {
        const QByteArray whole = messageFor(parts);
        write(socket, whole.left(whole.size() - 1));
        write(socket, whole.right(1));
    } else if (verb == QLatin1String("raw"))
        write(socket, parts.mid(1).join(':').toLatin1());
    else if (verb == QLatin1String("flood")) {
        const int total = parts.value(1).toInt();
        const QByteArray chunk(64 * 1024, 'A');
        for (int sent = 0; sent < total && socket.state() == QLocalSocket::ConnectedState; sent += chunk.size())
            write(socket, chunk);
    } else if (verb == QLatin1String("close")) {
        socket.disconnectFromServer();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return 2;
    const QByteArray linkId = args[1].toLocal8Bit();
    const QString logPath = args.value(3);

    QLocalSocket socket;
    socket.connectToServer(args[0]);
    if (!socket.waitForConnected(2000))
        return 3;

    OvEnvelopeReader reader;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] {
        reader.append(socket.readAll());
        for (;;) {
            QByteArray payload;
            const auto status = reader.next(&payload);
            if (status == OvEnvelopeReader::Status::HeartBeat) {
                logReceived(logPath, "hb");
                continue;
            }
            if (status != OvEnvelopeReader::Status::Record)
                return;
            QDataStream stream(payload);
            qint32 type = -1;
            stream >> type;
            logReceived(logPath, QByteArray::number(type));
            if (type == 5)
                app.quit();
        }
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &app, &QCoreApplication::quit);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);

    for (const QString &step : args[2].split(';', Qt::SkipEmptyParts)) {
        if (!playStep(socket, step, linkId))
            return 0;
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return 0;
    return app.exec();
}
