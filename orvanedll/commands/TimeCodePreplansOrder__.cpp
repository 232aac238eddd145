#include "commands/TimeCodePreplansOrder__.h"

namespace {
constexpr qint64 dayMs = 24LL * 3600 * 1000;
}

void TimeCodePreplansOrder__::pack(OvDataPack pack) const
{
    pack.setName(QStringLiteral("PrePlansOrder"));
    pack.setValue(QStringLiteral("name"), name);
    pack.setValue(QStringLiteral("guid"), guid);
    for (const TimeCodePreplan__ &entry : entries) {
        OvDataPack child;
        child.setName(QStringLiteral("PrePlan"));
        child.setValue(QStringLiteral("resourceid"), entry.resourceid);
        child.setValue(QStringLiteral("moment"), qlonglong(entry.moment));
        pack.appendChild(child);
    }
}

void TimeCodePreplansOrder__::unpack(const OvDataPack &pack)
{
    name = pack.value(QStringLiteral("name")).toString();
    guid = pack.value(QStringLiteral("guid")).toString();
    entries.clear();
    for (const OvDataPack &child : pack.children()) {
        if (entries.size() >= mostEntries)
            break;
        if (child.name() != QLatin1String("PrePlan"))
            continue;
        const qint64 moment = child.value(QStringLiteral("moment")).toLongLong();
        if (moment < 0 || moment >= dayMs)
            continue;
        entries.append({child.value(QStringLiteral("resourceid")).toString(), moment});
    }
}
