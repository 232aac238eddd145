#include "OvHostMessageReceiver.h"

#include "OvRemoteRoute.h"

#include "remote/cloud/OvCloudMessageTypes.h"
#include "remote/websocket/OvRemoteMessage.h"
#include "shell/OvWebSocketManager.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QWebSocket>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcHostRemote, "orvane.host.remote")
// A log line quotes at most this much of a dropped frame.
constexpr int kQuoted = 120;

QString quoted(const QString &text)
{
    return text.size() <= kQuoted ? text : text.left(kQuoted) + QStringLiteral("…");
}
} // namespace

OvHostMessageReceiver::OvHostMessageReceiver(QObject *givenHandler, ServiceLookup givenService)
    : handler(givenHandler)
    , service(std::move(givenService))
{
}

OvHostMessageReceiver::~OvHostMessageReceiver()
{
    delete handler;
}

void OvHostMessageReceiver::stop()
{
    // The gate asks the service for its signed-in client on every frame:
    // nothing is kept here that could outlive it.
}

void OvHostMessageReceiver::takeMessage(OvRemoteMessage *message)
{
    const std::unique_ptr<OvRemoteMessage> owned(message);
    if (!message || message->kind != OvRemoteMessage::Text)
        return;
    const QString reply = receive(message->socket, message->text);
    if (!reply.isEmpty() && message->socket) {
        message->socket->sendTextMessage(reply);
        message->socket->flush();
    }
}

QMetaMethod OvHostMessageReceiver::operationOf(const QByteArray &name, bool takesSocket)
{
    const QByteArray signature = name + (takesSocket ? "(QJsonObject,QWebSocket*)" : "(QJsonObject)");
    const auto known = operations.constFind(signature);
    if (known != operations.constEnd())
        return *known;
    const QMetaObject *meta = handler->metaObject();
    const QMetaMethod method = meta->method(meta->indexOfMethod(signature.constData()));
    operations.insert(signature, method);
    return method;
}

QString OvHostMessageReceiver::receive(QWebSocket *socket, const QString &text)
{
    OvWebSocketManager *gate = service ? service() : nullptr;
    if (gate && socket && gate->cloudSocket() == socket)
        return receiveCloud(socket, text);
    const bool signedIn = gate && socket && gate->signedInClient() == socket;
    const OvRemoteRoute route = OvRemoteRoute::of(text, signedIn, gate ? gate->loginMode() : 0);
    const QString from = socket ? socket->peerAddress().toString() : QStringLiteral("?");
    if (route.outcome == OvRemoteRoute::ModeRefused) {
        qCWarning(lcHostRemote, "%s from %s refused in login mode %d", qPrintable(route.requestName), qPrintable(from),
                  gate->loginMode());
        return QString::fromUtf8(QJsonDocument(route.modeRefusal()).toJson(QJsonDocument::Indented));
    }
    if (route.outcome != OvRemoteRoute::Run) {
        qCInfo(lcHostRemote, "remote frame from %s dropped (%s): %s", qPrintable(from),
               OvRemoteRoute::outcomeName(route.outcome), qPrintable(quoted(text)));
        return QString();
    }
    if (!handler)
        return QString();
    QMetaObject::invokeMethod(handler, "setIdentificationID", Qt::DirectConnection,
                              Q_ARG(QString, route.identificationID));
    QString reply;
    const QMetaMethod operation = operationOf(route.operation(), route.command->takesSocket);
    const bool called =
        route.command->takesSocket
            ? operation.invoke(handler, Qt::DirectConnection, Q_RETURN_ARG(QString, reply),
                               Q_ARG(QJsonObject, route.request), Q_ARG(QWebSocket *, socket))
            : operation.invoke(handler, Qt::DirectConnection, Q_RETURN_ARG(QString, reply),
                               Q_ARG(QJsonObject, route.request));
    if (!called)
        qCInfo(lcHostRemote, "%s from %s is not handled in this build", qPrintable(route.requestName), qPrintable(from));
    return reply;
}

QString OvHostMessageReceiver::receiveCloud(QWebSocket *socket, const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    const QString type = document.object().value(OvCloudMessageTypes::routingKey).toString();
    const char *operation = document.isObject() ? OvCloudMessageTypes::operationFor(type) : nullptr;
    if (!operation || !handler) {
        qCInfo(lcHostRemote, "cloud platform frame dropped (%s): %s", document.isObject() ? "unknown type" : "not a JSON object",
               qPrintable(quoted(text)));
        return QString();
    }
    QString reply;
    if (!operationOf(operation, true).invoke(handler, Qt::DirectConnection, Q_RETURN_ARG(QString, reply),
                                             Q_ARG(QJsonObject, document.object()), Q_ARG(QWebSocket *, socket)))
        qCInfo(lcHostRemote, "the cloud platform's %s is not handled in this build", qPrintable(type));
    return reply;
}
