#include "commands/TimeCodePreplan__.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
constexpr quint32 dayMs = 24u * 3600u * 1000u;

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "[group]name" of a pre-plan that still lives in a group, else null.
QString livePreplanName(const QString &guid)
{
    const auto *item = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(guid);
    const auto *group = item ? dynamic_cast<const OvMediaGroup *>(item->parent()) : nullptr;
    if (!group)
        return QString();
    return QLatin1Char('[') + group->name() + QLatin1Char(']') + item->name();
}
} // namespace

QString TimeCodePreplan__::displayName(const QString &prePlanGuid)
{
    const QString name = livePreplanName(prePlanGuid);
    return name.isEmpty() ? QCoreApplication::translate("TimeCodePreplan__", "未知预案名") : name;
}

const QString TimeCodePreplan__::invalidMomentText = QStringLiteral("--:--:--:---");

quint32 TimeCodePreplan__::momentMs() const
{
    return ((quint32(hour) * 60u + minute) * 60u + second) * 1000u + millisecond;
}

void TimeCodePreplan__::setMomentMs(quint32 ms)
{
    hour = quint8(ms / 3600000u);
    minute = quint8(ms % 3600000u / 60000u);
    second = quint8(ms % 60000u / 1000u);
    millisecond = quint16(ms % 1000u);
}

QString TimeCodePreplan__::momentString() const
{
    if (!isValidMoment())
        return invalidMomentText;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(twoDigits(hour), twoDigits(minute), twoDigits(second))
        .arg(millisecond, 3, 10, QLatin1Char('0'));
}

void TimeCodePreplan__::unmomentString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 4) {
        hour = minute = second = unsetPart;
        millisecond = unsetMillisecond;
        qCDebug(lcOrvane).noquote() << "TimeCodePreplan__::unmomentString -> invalid moment string: " + text;
        return;
    }
    const auto read = [](const QString &part, quint16 unset) {
        bool ok = false;
        const ushort value = part.toUShort(&ok);
        return ok ? value : unset;
    };
    const auto readPart = [&read](const QString &part) {
        const quint16 value = read(part, unsetPart);
        return value > unsetPart ? unsetPart : quint8(value);
    };
    hour = readPart(parts[0]);
    minute = readPart(parts[1]);
    second = readPart(parts[2]);
    millisecond = read(parts[3], unsetMillisecond);
}

void TimeCodePreplan__::kpack(OvDataPack pack) const
{
    pack.setName(QStringLiteral("PrePlan"));
    pack.setValue(QStringLiteral("resourceid"), resourceid);
    pack.setValue(QStringLiteral("moment"), momentString());
}

void TimeCodePreplan__::kunpack(const OvDataPack &pack)
{
    if (pack.name() != QLatin1String("PrePlan")) {
        qCDebug(lcOrvane).noquote() << "TimeCodePreplan__::kunpack -> invalid xml node: " + pack.name();
        return;
    }
    resourceid = pack.value(QStringLiteral("resourceid")).toString();
    name = displayName(resourceid);
    readMoment(pack.value(QStringLiteral("moment")));
}

// Files written before the moment text held the milliseconds as a number;
// those are read once and written as text from then on.
void TimeCodePreplan__::readMoment(const QVariant &stored)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{1,8}$"));
    const QString text = stored.toString();
    if (digitsOnly.match(text).hasMatch() && text.toUInt() < dayMs)
        return setMomentMs(text.toUInt());
    unmomentString(text);
}
