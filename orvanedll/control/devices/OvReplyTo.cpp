#include "control/devices/OvReplyTo.h"

#include <QDataStream>
#include <QIODevice>

QByteArray OvReplyTo::make(const QHostAddress &address, quint16 port)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << address.toString() << QString::number(port);
    return record;
}

bool OvReplyTo::read(const QByteArray &record, QHostAddress *address, quint16 *port)
{
    QDataStream in(record);
    QString addressText;
    QString portText;
    in >> addressText >> portText;
    bool ok = false;
    const uint number = portText.toUInt(&ok);
    if (in.status() != QDataStream::Ok || !ok || number > 65535 || !address->setAddress(addressText))
        return false;
    *port = quint16(number);
    return true;
}

QString OvReplyTo::describe(const QByteArray &record)
{
    if (record.isEmpty())
        return QStringLiteral("serial");
    QHostAddress address;
    quint16 port = 0;
    if (!read(record, &address, &port))
        return QStringLiteral("?");
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}
