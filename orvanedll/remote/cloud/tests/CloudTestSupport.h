#pragma once
// What the cloud tests share: a stand-in platform (a real QWebSocketServer
// on a free port of 127.0.0.1) that keeps the URL every connection asked
// for and every frame it received, a platform that completes the WebSocket
// handshake and then never answers (not even pings), and the real service
// with the host's real receiver around the real handler, its cloud link
// pointed at the stand-in.
#include "../../websocket/tests/RemoteCommandsFixture.h"

#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramSingleFile.h"
#include "remote/OvHostMessageReceiver.h"
#include "remote/cloud/OvCloudPlatformLink.h"
#include "remote/websocket/OvWebSocketService.h"

#include "msgbus/OvMsgEngine.h"
#include "support/OvBusRecorder.h"
#include "support/OvWaitUntil.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

class StandInPlatform : public QObject
{
public:
    StandInPlatform() : server(QStringLiteral("stand-in platform"), QWebSocketServer::NonSecureMode)
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *socket = server.nextPendingConnection()) {
                socket->setParent(this);
                requests.append(socket->requestUrl());
                link = socket;
                connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
                    texts.append(text);
                    frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
                });
            }
        });
    }
    quint16 port() const { return server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    void send(const QJsonObject &message)
    {
        if (link)
            link->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    // Sends and waits for the next frame of the type.
    QJsonObject ask(const QJsonObject &message, const QString &type, int ms = 8000)
    {
        const int before = countOf(type);
        send(message);
        OvTest::turnEventsUntil([&] { return countOf(type) > before; }, ms);
        return countOf(type) > before ? lastOf(type) : QJsonObject();
    }
    int countOf(const QString &type) const
    {
        int count = 0;
        for (const QJsonObject &frame : frames)
            count += frame.value(QStringLiteral("type")).toString() == type;
        return count;
    }
    QJsonObject lastOf(const QString &type) const
    {
        for (int index = frames.size() - 1; index >= 0; --index)
            if (frames.at(index).value(QStringLiteral("type")).toString() == type)
                return frames.at(index);
        return {};
    }
    QString lastTextOf(const QString &type) const
    {
        for (int index = frames.size() - 1; index >= 0; --index)
            if (frames.at(index).value(QStringLiteral("type")).toString() == type)
                return texts.at(index);
        return {};
    }

    QWebSocketServer server;
    QPointer<QWebSocket> link;
    QList<QUrl> requests;
    QList<QJsonObject> frames;
    QStringList texts;
};

// Completes the opening handshake, then answers nothing by itself (not even
// pings): the test writes the bytes the link gets, and every frame the link
// sends is unmasked and kept with its opcode.
class SilentPlatform : public QObject
{
public:
    struct Frame
    {
        int opcode;
        QByteArray payload;
    };
    SilentPlatform()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                if (socket == link) {
                    received += socket->readAll();
                    readFrames();
                    return;
                }
                const QByteArray request = socket->peek(8192);
                if (!request.contains("\r\n\r\n"))
                    return;
                socket->readAll();
                QByteArray key;
                for (const QByteArray &line : request.split('\n'))
                    if (line.toLower().startsWith("sec-websocket-key:"))
                        key = line.mid(line.indexOf(':') + 1).trimmed();
                const QByteArray accept =
                    QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
                socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Accept: " + accept + "\r\n\r\n");
                link = socket;
            });
        });
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
    // One unmasked frame as a server sends it.
    static QByteArray frame(int opcode, const QByteArray &payload)
    {
        QByteArray bytes(1, char(0x80 | opcode));
        if (payload.size() < 126) {
            bytes += char(payload.size());
        } else {
            bytes += char(126);
            bytes += char(payload.size() >> 8);
            bytes += char(payload.size() & 0xff);
        }
        return bytes + payload;
    }
    void write(const QByteArray &bytes)
    {
        link->write(bytes);
        link->flush();
    }
    QList<QByteArray> textsOf(int opcode) const
    {
        QList<QByteArray> texts;
        for (const Frame &one : frames)
            if (one.opcode == opcode)
                texts.append(one.payload);
        return texts;
    }

    QTcpServer server;
    QPointer<QTcpSocket> link;
    QList<Frame> frames;

private:
    // The link's frames are masked and short (below 64 KiB).
    void readFrames()
    {
        while (received.size() >= 2) {
            const int opcode = received.at(0) & 0x0f;
            qint64 length = quint8(received.at(1)) & 0x7f;
            int header = 2;
            if (length == 126) {
                if (received.size() < 4)
                    return;
                length = (quint8(received.at(2)) << 8) | quint8(received.at(3));
                header = 4;
            }
            if (received.size() < header + 4 + length)
                return;
            const QByteArray mask = received.mid(header, 4);
            QByteArray payload = received.mid(header + 4, int(length));
            for (int index = 0; index < payload.size(); ++index)
                payload[index] = char(payload.at(index) ^ mask.at(index % 4));
            frames.append({opcode, payload});
            received.remove(0, header + 4 + int(length));
        }
    }

    QByteArray received;
};

class CloudLinkTest : public RemoteProgramFilesTest
{
protected:
    void SetUp() override
    {
        RemoteProgramFilesTest::SetUp();
        settings()->setConfigValue(QStringLiteral("CloudPlatformAddress"), platform.address());
        settings()->setConfigValue(QStringLiteral("CloudPlatformSN"), QStringLiteral("PlatformSN_NULL"));
        makeService();
    }
    void TearDown() override
    {
        service.reset();
        for (const char *key : {"CloudPlatformAddress", "CloudPlatformSN", "EnableCloudPlatformLog", "CloudPlatformMediaRoots",
                                "CloudPlatformPushHosts", "CloudPlatformCaCertificates"})
            settings()->removeConfigValue(QLatin1String(key));
        RemoteProgramFilesTest::TearDown();
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    void makeService()
    {
        service.reset();
        service = std::make_unique<OvWebSocketService>([] {
            return new OvHostMessageReceiver(new OvWebSocketResponeHandler,
                                             [] { return OvWebSocketManager::isInstalled() ? OvWebSocketManager::shared() : nullptr; });
        });
    }
    OvCloudPlatformLink *link() const { return service->cloudLink(); }
    // The project opens; true once the link is up.
    bool openProject()
    {
        OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
        return OvTest::turnEventsUntil([this] { return link()->state() == OvCloudPlatformLink::Connected && platform.link; },
                                       5000);
    }
    // The platform's login, answered by the first status report.
    QJsonObject logIn(int serverId = 7)
    {
        return platform.ask({{QStringLiteral("type"), QStringLiteral("orvane_login")},
                             {QStringLiteral("orvane_server_id"), serverId}},
                            QStringLiteral("orvane_status"));
    }
    static void settle(int ms)
    {
        OvTest::turnEventsUntil([] { return false; }, ms);
    }
    // A file of the media on the program's layer, with the rectangle.
    OvProgramFileItem *placeFile(OvMediaItemBase *media, const PointRect &corners, bool locked = false)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
        record.locked = locked;
        auto file = OvProgramFileKinds::makeFile(record, media, nullptr);
        layer->addFile(file);
        giveRect(file.get(), corners);
        return file.get();
    }

    StandInPlatform platform;
    std::unique_ptr<OvWebSocketService> service;
};
