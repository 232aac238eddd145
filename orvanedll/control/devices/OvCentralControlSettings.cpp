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
    QStringList allowed = allowedSenders();
    allowed << controlAddress() << QStringLiteral("127.0.0.1") << QStringLiteral("::1");
    for (const QString &text : allowed) {
        const QHostAddress address(text);
        if (!address.isNull() && address.isEqual(sender, QHostAddress::TolerantConversion))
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
