#include "control/external/OvExternalControlNetwork.h"

#include "ovconfig/OvConfiger.h"

#include <QRegularExpression>
#include <QUdpSocket>

const QString OvExternalControlNetwork::bindAddressKey = QStringLiteral("ExternalControlBindAddress");
const QString OvExternalControlNetwork::allowedSendersKey = QStringLiteral("ExternalControlAllowedSenders");

namespace {
QStringList addressTexts(const QVariant &value)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    const QStringList parts = value.userType() == QMetaType::QStringList ? value.toStringList()
                                                                         : QStringList{value.toString()};
    QStringList texts;
    for (const QString &part : parts)
        texts += part.split(separators, Qt::SkipEmptyParts);
    return texts;
}
} // namespace

bool OvExternalControlNetwork::bindAddress(QHostAddress *address, QString *error)
{
    const QString text = OvConfiger::instance()->stringValue(bindAddressKey).trimmed();
    if (text.isEmpty()) {
        *address = QHostAddress(QHostAddress::Any);
        return true;
    }
    if (!address->setAddress(text)) {
        *error = QStringLiteral("\"%1\" is no address").arg(text);
        return false;
    }
    return true;
}

QList<QHostAddress> OvExternalControlNetwork::allowedSenders()
{
    QList<QHostAddress> senders;
    for (const QString &text : addressTexts(OvConfiger::instance()->value(allowedSendersKey))) {
        QHostAddress address;
        // A text that is no address admits nobody rather than everybody.
        senders.append(address.setAddress(text) ? address : QHostAddress(QHostAddress::Null));
    }
    return senders;
}

bool OvExternalControlNetwork::isSenderAllowed(const QHostAddress &sender)
{
    const QList<QHostAddress> senders = allowedSenders();
    if (senders.isEmpty())
        return true;
    for (const QHostAddress &allowed : senders)
        if (!allowed.isNull() && plainAddress(allowed) == plainAddress(sender))
            return true;
    return false;
}

QHostAddress OvExternalControlNetwork::plainAddress(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

std::unique_ptr<QUdpSocket> OvExternalControlNetwork::openSocket(quint16 port, QString *error)
{
    QHostAddress address;
    if (!bindAddress(&address, error))
        return nullptr;
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        *error = QStringLiteral("cannot listen on %1 port %2: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(socket->errorString());
        return nullptr;
    }
    return socket;
}
