#include "remote/cloud/OvCloudReplyCache.h"

int OvCloudReplyCache::indexOf(const QString &type, const QString &uuid) const
{
    for (int index = 0; index < entries.size(); ++index)
        // The uuid tells entries apart sooner: most share their type.
        if (entries.at(index).uuid == uuid && entries.at(index).type == type)
            return index;
    return -1;
}

std::optional<QJsonObject> OvCloudReplyCache::find(const QString &type, const QString &uuid)
{
    const int index = indexOf(type, uuid);
    if (index < 0)
        return std::nullopt;
    entries.move(index, entries.size() - 1);
    return entries.last().reply;
}

bool OvCloudReplyCache::contains(const QString &type, const QString &uuid) const
{
    return indexOf(type, uuid) >= 0;
}

QJsonObject OvCloudReplyCache::lastOfType(const QString &type) const
{
    return lastStored.value(type);
}

void OvCloudReplyCache::store(const QString &type, const QString &uuid, const QJsonObject &reply)
{
    const int index = indexOf(type, uuid);
    if (index >= 0)
        entries.removeAt(index);
    entries.append({type, uuid, reply});
    lastStored.insert(type, reply);
    while (entries.size() > capacity)
        entries.removeFirst();
}

void OvCloudReplyCache::markPending(const QString &type, const QString &uuid)
{
    if (!isPending(type, uuid))
        pending.append({type, uuid});
}

bool OvCloudReplyCache::isPending(const QString &type, const QString &uuid) const
{
    return pending.contains({type, uuid});
}

void OvCloudReplyCache::clearPending(const QString &type, const QString &uuid)
{
    pending.removeAll({type, uuid});
}
