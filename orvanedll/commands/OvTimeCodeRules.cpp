#include "commands/OvTimeCodeRules.h"

#include "logging/OvLogging.h"

#include <algorithm>
#include <limits>
#include <map>

std::optional<TCPacket> OvTimeCodeRules::comparedMoment(const TimeCodePreplan__ &entry, int rate, int offsetMs)
{
    if (!entry.isValidMoment())
        return std::nullopt;
    const qint64 ms = qint64(entry.momentMs()) - offsetMs;
    if (ms < 0) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeRules::comparedMoment -> moment before the offset, skipped: "
                                           + entry.momentString() << offsetMs;
        return std::nullopt;
    }
    TCPacket moment;
    moment.rate = rate;
    // Hours past 23 stay as they are: such a moment is never reached.
    moment.hour = quint8(std::min<qint64>(ms / 3600000, 255));
    moment.minute = quint8(ms % 3600000 / 60000);
    moment.second = quint8(ms % 60000 / 1000);
    moment.frame = quint8(double(ms % 1000) * TCPacket::framesPerSecond(rate) / 1000.0);
    return moment;
}

bool OvTimeCodeRules::sameTime(const TCPacket &a, const TCPacket &b)
{
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.frame == b.frame;
}

std::optional<QString> OvTimeCodeRules::preplanTrigger(const TimeCodePreplansOrder__ &order, const TCPacket &time,
                                                       int offsetMs)
{
    if (!time.isValid()) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeManager::preplanTrigger -> invalid tc: " + time.timeCodeText();
        return std::nullopt;
    }
    for (const TimeCodePreplan__ &entry : order.preplans) {
        const std::optional<TCPacket> moment = comparedMoment(entry, time.rate, offsetMs);
        if (moment && sameTime(*moment, time))
            return entry.resourceid;
    }
    return std::nullopt;
}

std::optional<OvTimeCodeRules::Seek> OvTimeCodeRules::preplanSeek(const TimeCodePreplansOrder__ &order,
                                                                  const TCPacket &time, int offsetMs)
{
    if (!time.isValid()) {
        qCDebug(lcOrvane).noquote() << "OvTimeCodeManager::preplanSeek -> invalid tc: " + time.timeCodeText();
        return std::nullopt;
    }
    const quint32 now = time.frameNumber();
    // Entry start frames to the lowest list index starting there.
    std::map<quint32, int> starts;
    for (int i = 0; i < order.preplans.size(); ++i) {
        const std::optional<TCPacket> moment = comparedMoment(order.preplans[i], time.rate, offsetMs);
        if (!moment)
            continue;
        if (sameTime(*moment, time))
            return Seek{order.preplans[i].resourceid, 0};
        starts.emplace(moment->frameNumber(), i);
    }
    for (auto it = starts.cbegin(); it != starts.cend(); ++it) {
        const auto next = std::next(it);
        const quint32 end = next == starts.cend() ? std::numeric_limits<quint32>::max() : next->first;
        if (it->first < now && now < end) {
            const qint64 position = qint64(double(now - it->first) * 1000.0 / TCPacket::framesPerSecond(time.rate));
            return Seek{order.preplans[it->second].resourceid, position};
        }
    }
    qCDebug(lcOrvane) << "OvTimeCodeManager::preplanSeek_mtc -> seek no preplan";
    return std::nullopt;
}
