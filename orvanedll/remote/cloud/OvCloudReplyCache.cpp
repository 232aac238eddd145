#include "remote/cloud/OvCloudReplyCache.h"

#include <QJsonDocument>

QJsonObject OvCloudReplyCache::Entry::object() const
{
    return readFromText ? QJsonDocument::fromJson(text.toUtf8()).object() : reply;
}

int OvCloudReplyCache::indexOf(const QString &type, const QString &uuid) const
{
    for (int index = 0; index < entries.size(); ++index)
        // The uuid tells entries apart sooner: most share their type.
        if (entries.at(index).uuid == uuid && entries.at(index).type == type)
            return index;
    return -1;
}

const OvCloudReplyCache::Entry *OvCloudReplyCache::use(const QString &type, const QString &uuid)
{
    const int index = indexOf(type, uuid);
    if (index < 0)
        return nullptr;
    entries.move(index, entries.size() - 1);
    return &entries.last();
}

std::optional<QJsonObject> OvCloudReplyCache::find(const QString &type, const QString &uuid)
{
    const Entry *entry = use(type, uuid);
    return entry ? std::optional<QJsonObject>(entry->object()) : std::nullopt;
}

std::optional<QString> OvCloudReplyCache::findText(const QString &type, const QString &uuid)
{
    const Entry *entry = use(type, uuid);
    return entry ? std::optional<QString>(entry->text) : std::nullopt;
}

bool OvCloudReplyCache::contains(const QString &type, const QString &uuid) const
{
    return indexOf(type, uuid) >= 0;
}

QJsonObject OvCloudReplyCache::lastOfType(const QString &type) const
{
    const auto last = lastStored.constFind(type);
    return last != lastStored.constEnd() ? last->object() : QJsonObject();
}

void OvCloudReplyCache::store(const QString &type, const QString &uuid, const QJsonObject &reply, const QString &text)
{
    keep({type, uuid, reply, text});
}

void OvCloudReplyCache::storeText(const QString &type, const QString &uuid, const QString &text)
{
    keep({type, uuid, QJsonObject(), text, true});
}

void OvCloudReplyCache::keep(Entry entry)
{
    const int index = indexOf(entry.type, entry.uuid);
    if (index >= 0)
        entries.removeAt(index);
    lastStored.insert(entry.type, entry);
    entries.append(std::move(entry));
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
