#pragma once
// The remote-control service as a test drives it: the real service with the
// host's real message receiver around the real handler, listening on a free
// port of 127.0.0.1, remote-control accounts in the settings, and clients
// that keep every frame they receive.
#include "remote/OvHostMessageReceiver.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "remote/websocket/OvWebSocketResponeHandler.h"
#include "remote/websocket/OvWebSocketService.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvSDNetwork.h"
#include "smalldialogs/OvCloudUserPasswords.h"
#include "support/OvWaitUntil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>

// A client that keeps the frames it receives as JSON objects.
class RemoteTestClient : public QObject
{
public:
    explicit RemoteTestClient(quint16 port)
    {
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
            texts.append(text);
            frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        connect(&socket, &QWebSocket::disconnected, this, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        OvTest::turnEventsUntil([this] { return socket.state() == QAbstractSocket::ConnectedState || closed; }, 5000);
    }
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }

    // Sends a request and waits up to `ms` for a frame to come.
    QJsonObject ask(const QString &name, const QJsonObject &params, int ms = 3000)
    {
        QJsonObject request{{QStringLiteral("OrvaneMsg"), name}, {QStringLiteral("identificationID"), name + QStringLiteral("-id")}};
        if (!params.isEmpty())
            request.insert(QStringLiteral("params"), params);
        return askRaw(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)), ms);
    }
    QJsonObject askRaw(const QString &text, int ms = 3000)
    {
        const int before = frames.size();
        socket.sendTextMessage(text);
        OvTest::turnEventsUntil([&] { return frames.size() > before; }, ms);
        return frames.size() > before ? frames.last() : QJsonObject();
    }
    QJsonObject signIn(const QString &user, const QString &password, const QString &device, bool seize = false)
    {
        return ask(QStringLiteral("OrvaneMsg_Authentication"),
                   {{QStringLiteral("username"), user}, {QStringLiteral("password"), password},
                    {QStringLiteral("deviceid"), device}, {QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
                    {QStringLiteral("seize"), seize}});
    }
    bool waitClosed(int ms = 3000)
    {
        return OvTest::turnEventsUntil([this] { return closed; }, ms);
    }

    QWebSocket socket;
    QList<QJsonObject> frames;
    QStringList texts;
    bool closed = false;
};

// A station network with a core, so that role changes count.
class CoreStationNetwork : public OvSDNetwork
{
public:
    CoreStationNetwork() { install(this); }
    ~CoreStationNetwork() override { install(nullptr); }
    bool hasCore() const override { return true; }
};

class RemoteServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OvConfiger *settings = OvConfiger::instance();
        settings->setConfigValue(QStringLiteral("ExeName"), QStringLiteral("Orvane"));
        settings->setConfigValue(QStringLiteral("CouldControlEnable"), true);
        settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 1);
        settings->setConfigValue(QStringLiteral("RemoteControlPort"), 0);
        settings->setConfigValue(QStringLiteral("EquipmentName"), QStringLiteral("stage-pc"));
        // Few iterations: the tests sign in often.
        setUsers({{QStringLiteral("admin"), OvCloudUserPasswords::hashPassword(QStringLiteral("pw"), 1000), 7},
                  {QStringLiteral("talk"), OvCloudUserPasswords::hashPassword(QStringLiteral("tp"), 1000), 4}});
        service = std::make_unique<OvWebSocketService>([] {
            return new OvHostMessageReceiver(new OvWebSocketResponeHandler,
                                             [] { return OvWebSocketManager::isInstalled() ? OvWebSocketManager::shared() : nullptr; });
        });
    }
    void TearDown() override
    {
        service.reset();
        for (const char *key : {"CouldControlEnable", "OrvaneDeviceRole", "RemoteControlPort", "CloudControlUserData",
                                "RT_VideoRecording", "ExeName"})
            OvConfiger::instance()->removeConfigValue(QLatin1String(key));
    }
    static void setUsers(const QList<st_CloudUserStru> &users)
    {
        OvCloudControlUserList::save(*OvConfiger::instance(), users);
    }
    static void post(int id, const std::any &value = std::any())
    {
        OvMsgEngine::instance()->sendMessage(id, value, false);
    }
    void openProject()
    {
        post(1158);
        ASSERT_TRUE(service->isListening());
    }
    std::unique_ptr<RemoteTestClient> client()
    {
        return std::make_unique<RemoteTestClient>(service->serverPort());
    }
    // Turns events for a while (nothing should come meanwhile).
    static void settle(int ms)
    {
        OvTest::turnEventsUntil([] { return false; }, ms);
    }

    std::unique_ptr<OvWebSocketService> service;
};
