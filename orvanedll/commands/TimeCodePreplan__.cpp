#include "commands/TimeCodePreplan__.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "logging/OvLogging.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <QVector>

#include <algorithm>
#include <iterator>

namespace {
constexpr quint32 dayMs = 24u * 3600u * 1000u;

// The decimal digits of the value, `count` of them, written backwards from
// `end` (a project of thousands of entries writes and reads them all).
void putDigits(QChar *end, unsigned value, int count)
{
    for (int digit = 0; digit < count; ++digit, value /= 10)
        *--end = QLatin1Char(char('0' + value % 10));
}

// One to eight decimal digits and nothing else.
bool isMillisecondCount(const QString &text)
{
    if (text.isEmpty() || text.size() > 8)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The value of `count` decimal digits from `at`, or -1.
int digitsAt(const QChar *at, int count)
{
    int value = 0;
    for (int digit = 0; digit < count; ++digit) {
        const char16_t c = at[digit].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "[group]name" of a pre-plan that still lives in a group, else null.
QString livePreplanName(const QString &guid)
{
    const auto *item = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(guid);
    const auto *group = item ? dynamic_cast<const OvMediaGroup *>(item->parent()) : nullptr;
    if (!group)
        return QString();
    return QLatin1Char('[') % group->name() % QLatin1Char(']') % item->name();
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
    // "hh:mm:ss:zzz": a valid moment's parts fit their widths.
    QString text(12, QLatin1Char(':'));
    QChar *data = text.data();
    putDigits(data + 2, hour, 2);
    putDigits(data + 5, minute, 2);
    putDigits(data + 8, second, 2);
    putDigits(data + 12, millisecond, 3);
    return text;
}

void TimeCodePreplan__::unmomentString(const QString &text)
{
    // "hh:mm:ss:zzz", as momentString writes it, read without splitting it.
    if (text.size() == 12 && text.at(2) == QLatin1Char(':') && text.at(5) == QLatin1Char(':')
        && text.at(8) == QLatin1Char(':')) {
        const QChar *data = text.constData();
        const int parts[] = {digitsAt(data, 2), digitsAt(data + 3, 2), digitsAt(data + 6, 2), digitsAt(data + 9, 3)};
        if (std::find(std::begin(parts), std::end(parts), -1) == std::end(parts)) {
            hour = quint8(parts[0]);
            minute = quint8(parts[1]);
            second = quint8(parts[2]);
            millisecond = quint16(parts[3]);
            return;
        }
    }
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 4) {
        hour = minute = second = unsetPart;
        millisecond = unsetMillisecond;
        qCDebug(lcOrvane).noquote() << "TimeCodePreplan__::unmomentString -> invalid moment string: " + text;
        return;
    }
    const auto read = [](const QStringRef &part, quint16 unset) {
        bool ok = false;
        const ushort value = part.toUShort(&ok);
        return ok ? value : unset;
    };
    const auto readPart = [&read](const QStringRef &part) {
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
    const QString text = stored.toString();
    if (isMillisecondCount(text) && text.toUInt() < dayMs)
        return setMomentMs(text.toUInt());
    unmomentString(text);
}
