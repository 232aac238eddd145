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
//
// Started under the name of a real runner (a link named OvOfficeRunner or
// OvBrowserRunner) it takes that runner's command line instead, reads its
// script from OV_FAKE_RUNNER_SCRIPT and logs to OV_FAKE_RUNNER_LOG, whose
// first line is then "slot:" and the slot it was started in. It writes its
// link id before the script, unless the script is empty. More steps:
//
//   sleep:MS            wait before the next step
//   await:T             wait until a message of type T has come
//   copy:SRC:NAME       copy file SRC to NAME in the output folder of the
//                       office Open message (to the folder field itself
//                       when NAME is empty)
//   webshm[:BYTES]      create the web page frame memory under the memory key
//                       of the command line's parameters (two full buffers
//                       unless BYTES says otherwise)
//   webframe:B:W:H:DIRECT:WHOLE:RX:RY:RW:RH:ARGB
//                       write a frame header into buffer B (0 or 1), as many
//                       pixels of colour ARGB (hex) as fit, then mark it new
//   waitconsumed:B      wait until the reader has taken buffer B
//   pptshm              create the slide-show frame memory under the key of
//                       the Open message's request text
//   pptframe:S:W:H:ARGB write a slide-show frame into slot S and mark it new
//   loaded:TITLE:URL    LoadFinished (4) with the title, an 8 x 4 red
//                       snapshot and the address
//   settingdone:URL     SettingDone (6) with parameters showing URL
//
// The office runner logs its Open message as "open:KIND|PATH|FOLDER", the
// web page runner its memory key as "key:KEY".
#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "memory/OvOfficeFrameLayout.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QLocalSocket>
#include <QRect>
#include <QSet>
#include <QSharedMemory>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

constexpr qint64 webBufferBytes = 132710428;      // 28-byte header + 7680 x 4320 x 4
constexpr qint64 webPixelCapacity = 7680ll * 4320;
constexpr qint64 slideSlotBytes = OvOfficeFrameLayout::bufferBytes();
constexpr qint64 slidePixelCapacity = qint64(OvOfficeFrameLayout::maxWidth) * OvOfficeFrameLayout::maxHeight;

// What the runner has been told and holds, as the steps need it.
struct RunnerState
{
    QString logPath;
    QString memoryKey;          // web page runner: from its parameters
    QSet<qint32> received;
    qint32 openKind = -1;
    QString openPath;
    QString openFolder;
    std::unique_ptr<QSharedMemory> memory;
};

RunnerState runner;

QString memoryKeyOfParams(const QString &base64)
{
    QDataStream stream(QByteArray::fromBase64(base64.toLocal8Bit()));
    stream.setVersion(OvRecordEnvelope::streamVersion);
    QRect rect;
    bool maximized = false;
    QStringList addresses;
    QString current;
    QString key;
    stream >> rect >> maximized >> addresses >> current >> key;
    return key;
}

void waitUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

bool createMemory(const QString &key, qint64 bytes)
{
    runner.memory = std::make_unique<QSharedMemory>(key);
    if (!runner.memory->create(int(bytes))) {
        // A segment left by an earlier run under the same key.
        if (!runner.memory->attach())
            return false;
    }
    return true;
}

// Both buffers start with nothing new for the reader.
void markTaken(qint64 bufferBytes)
{
    if (!runner.memory)
        return;
    auto *base = static_cast<uchar *>(runner.memory->data());
    for (qint64 offset = 0; offset < runner.memory->size() && offset < 2 * bufferBytes; offset += bufferBytes)
        base[offset] = 1;
}

void putInt(uchar *at, qint32 value)
{
    std::memcpy(at, &value, sizeof value);
}

void fillPixels(uchar *at, qint64 count, quint32 argb)
{
    auto *pixel = reinterpret_cast<quint32 *>(at);
    for (qint64 i = 0; i < count; ++i)
        pixel[i] = argb;
}

void writeWebFrame(const QStringList &parts)
{
    if (!runner.memory)
        return;
    const qint64 offset = parts.value(1).toInt() * webBufferBytes;
    if (offset + 28 > runner.memory->size())
        return;
    const qint32 w = parts.value(2).toInt(), h = parts.value(3).toInt();
    runner.memory->lock();
    auto *buffer = static_cast<uchar *>(runner.memory->data()) + offset;
    buffer[1] = uchar(parts.value(5).toInt());
    buffer[2] = uchar(parts.value(4).toInt());
    for (int i = 0; i < 6; ++i)
        putInt(buffer + 4 + 4 * i, i < 2 ? (i == 0 ? w : h) : parts.value(4 + i).toInt());
    const qint64 room = (runner.memory->size() - offset - 28) / 4;
    const qint64 pixels = w > 0 && h > 0 ? qMin(qMin(qint64(w) * h, webPixelCapacity), room) : 0;
    fillPixels(buffer + 28, pixels, parts.value(10).toUInt(nullptr, 16));
    buffer[0] = 0;
    runner.memory->unlock();
}

void writeSlideFrame(const QStringList &parts)
{
    if (!runner.memory)
        return;
    const qint64 offset = parts.value(1).toInt() * slideSlotBytes;
    const qint32 w = parts.value(2).toInt(), h = parts.value(3).toInt();
    runner.memory->lock();
    auto *slot = static_cast<uchar *>(runner.memory->data()) + offset;
    putInt(slot + OvOfficeFrameLayout::widthOffset, w);
    putInt(slot + OvOfficeFrameLayout::heightOffset, h);
    const qint64 pixels = w > 0 && h > 0 ? qMin(qint64(w) * h, slidePixelCapacity) : 0;
    fillPixels(slot + OvOfficeFrameLayout::pixelsOffset, pixels, parts.value(4).toUInt(nullptr, 16));
    slot[0] = 0;
    runner.memory->unlock();
}

bool consumed(int buffer)
{
    if (!runner.memory)
        return true;
    runner.memory->lock();
    const bool taken = static_cast<const uchar *>(runner.memory->constData())[buffer * webBufferBytes] == 1;
    runner.memory->unlock();
    return taken;
}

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
    } else if (verb == QLatin1String("sleep"))
        waitUntil([] { return false; }, parts.value(1).toInt());
    else if (verb == QLatin1String("await")) {
        const qint32 type = parts.value(1).toInt();
        waitUntil([type] { return runner.received.contains(type); });
    } else if (verb == QLatin1String("copy")) {
        const QString name = parts.value(2);
        const QString target = name.isEmpty() ? runner.openFolder : runner.openFolder + '/' + name;
        QFile::remove(target);
        QFile::copy(parts.value(1), target);
    } else if (verb == QLatin1String("webshm")) {
        if (createMemory(runner.memoryKey, parts.size() > 1 ? parts[1].toLongLong() : 2 * webBufferBytes))
            markTaken(webBufferBytes);
    } else if (verb == QLatin1String("webframe"))
        writeWebFrame(parts);
    else if (verb == QLatin1String("waitconsumed")) {
        const int buffer = parts.value(1).toInt();
        waitUntil([buffer] { return consumed(buffer); });
    } else if (verb == QLatin1String("loaded")) {
        QImage snapshot(8, 4, QImage::Format_ARGB32);
        snapshot.fill(Qt::red);
        write(socket, OvRecordEnvelope::message(4, parts.value(1), snapshot, parts.mid(2).join(':')));
    } else if (verb == QLatin1String("settingdone")) {
        const QString url = parts.mid(1).join(':');
        write(socket, OvRecordEnvelope::message(6, QRect(10, 20, 800, 600), true, QStringList{url}, url,
                                                runner.memoryKey, false, QSize(1280, 720), true));
    } else if (verb == QLatin1String("pptshm")) {
        if (createMemory(runner.openFolder.section('|', 0, 0), 2 * slideSlotBytes))
            markTaken(slideSlotBytes);
    } else if (verb == QLatin1String("pptframe"))
        writeSlideFrame(parts);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString program = QFileInfo(app.arguments().value(0)).fileName();
    // As a real runner: the script and the log come from the environment.
    if (program == QLatin1String("OvOfficeRunner")) {
        if (args.value(0) != QLatin1String("Orvane"))
            return 2;
        args = QStringList{args.value(1), args.value(2)};
    } else if (program == QLatin1String("OvBrowserRunner")) {
        runner.memoryKey = memoryKeyOfParams(args.value(1));
        args = QStringList{args.value(0), args.value(2)};
    }
    if (args.size() == 2) {
        // A real runner writes its link id first; an empty script never does.
        const QString script = qEnvironmentVariable("OV_FAKE_RUNNER_SCRIPT");
        args << (script.isEmpty() ? script : "id;" + script) << qEnvironmentVariable("OV_FAKE_RUNNER_LOG");
        logReceived(args[3], "slot:" + qgetenv("OV_RUNNER_SLOT"));
        if (program == QLatin1String("OvBrowserRunner"))
            logReceived(args[3], "key:" + runner.memoryKey.toUtf8());
    }
    if (args.size() < 3)
        return 2;
    const QByteArray linkId = args[1].toLocal8Bit();
    const QString logPath = args.value(3);
    runner.logPath = logPath;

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
            stream.setVersion(OvRecordEnvelope::streamVersion);
            qint32 type = -1;
            stream >> type;
            runner.received.insert(type);
            if (type == 1 && program == QLatin1String("OvOfficeRunner")) {
                stream >> runner.openKind >> runner.openPath >> runner.openFolder;
                logReceived(logPath, QStringLiteral("open:%1|%2|%3")
                                         .arg(runner.openKind).arg(runner.openPath, runner.openFolder).toUtf8());
            }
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
