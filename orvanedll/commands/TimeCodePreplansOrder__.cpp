#include "commands/TimeCodePreplansOrder__.h"

#include "logging/OvLogging.h"

#include <algorithm>
#include <limits>

void TimeCodePreplansOrder__::kpack(OvDataPack pack) const
{
    pack.setName(QStringLiteral("PrePlansOrder"));
    pack.setValue(QStringLiteral("name"), name);
    pack.setValue(QStringLiteral("guid"), guid);
    for (const TimeCodePreplan__ &entry : preplans) {
        OvDataPack child;
        entry.kpack(child);
        pack.appendChild(child);
    }
}

void TimeCodePreplansOrder__::kunpack(const OvDataPack &pack)
{
    if (pack.name() != QLatin1String("PrePlansOrder")) {
        qCDebug(lcOrvane).noquote() << "TimeCodePreplansOrder__::kunpack -> invalid xml node: " + pack.name();
        return;
    }
    name = pack.value(QStringLiteral("name")).toString();
    guid = pack.value(QStringLiteral("guid")).toString();
    preplans.clear();
    const int count = std::min(pack.childCount(), mostEntries);
    preplans.reserve(count);
    for (int i = 0; i < count; ++i) {
        TimeCodePreplan__ entry;
        entry.kunpack(pack.childAt(i));
        preplans.append(entry);
    }
}

void TimeCodePreplansOrder__::sortByMoment()
{
    // A moment with only some parts unset is invalid too: it goes last with
    // the wholly unset ones instead of among the valid ones.
    const auto key = [](const TimeCodePreplan__ &entry) {
        return entry.isValidMoment() ? entry.momentMs() : std::numeric_limits<quint32>::max();
    };
    std::stable_sort(preplans.begin(), preplans.end(),
                     [&key](const TimeCodePreplan__ &a, const TimeCodePreplan__ &b) { return key(a) < key(b); });
}
