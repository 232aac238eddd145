#include "control/devices/OvCentralControlSettings.h"

#include "ovconfig/OvConfiger.h"

#include <QRegularExpression>

QString OvCentralControlSettings::controlAddress()
{
    return OvConfiger::instance()->stringValue(controlAddressKey).trimmed();
}

QStringList OvCentralControlSettings::allowedSenders()
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList senders;
    for (const QString &entry : OvConfiger::instance()->getConfigStringList(allowedSendersKey))
        senders += entry.split(separators, Qt::SkipEmptyParts);
    return senders;
}

bool OvCentralControlSettings::isAllowedSender(const QHostAddress &sender)
{
    // Every datagram asks: the addresses are parsed again only when one of
    // the two settings changed. Main thread only.
    static QString readController;
    static QStringList readSenders;
    static QList<QHostAddress> allowed;
    const QString controller = controlAddress();
    const QStringList senders = allowedSenders();
    if (allowed.isEmpty() || controller != readController || senders != readSenders) {
        readController = controller;
        readSenders = senders;
        allowed = {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
        const QStringList texts = QStringList(senders) << controller;
        for (const QString &text : texts) {
            const QHostAddress address(text);
            if (!address.isNull())
                allowed << address;
        }
    }
    for (const QHostAddress &address : qAsConst(allowed)) {
        if (address.isEqual(sender, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}

QHostAddress OvCentralControlSettings::bindAddress()
{
    const QHostAddress address(OvConfiger::instance()->stringValue(bindAddressKey).trimmed());
    return address.isNull() ? QHostAddress(QHostAddress::Any) : address;
}

bool OvCentralControlSettings::textCommandsOn()
{
    return OvConfiger::instance()->getConfigBool(textCommandsKey);
}

int OvCentralControlSettings::deviceRole()
{
    return OvConfiger::instance()->getConfigInt(roleKey);
}

bool OvCentralControlSettings::allowPowerOff()
{
    return OvConfiger::instance()->getConfigBool(allowPowerOffKey);
}

bool OvCentralControlSettings::allowDelete()
{
    return OvConfiger::instance()->getConfigBool(allowDeleteKey);
}

QString OvCentralControlSettings::nameCodec()
{
    return OvConfiger::instance()->stringValue(nameCodecKey).trimmed();
}
