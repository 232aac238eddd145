#include "displays/OvPushStreamManager.h"

OvPushStreamManager::OvPushStreamManager(QObject *parent) : QObject(parent)
{
    for (int key = 0; key < itemCount; ++key) {
        OvDataPack item;
        item.setName(QStringLiteral("pushStream"));
        item.setValue(QStringLiteral("key"), key);
        m_items.insert(key, item);
    }
}

OvDataPack OvPushStreamManager::pack() const
{
    OvDataPack streams;
    streams.setName(QStringLiteral("PushStreams"));
    for (const OvDataPack &item : m_items)
        streams.appendChild(item.clone());
    return streams;
}

void OvPushStreamManager::unpack(const OvDataPack &item)
{
    bool ok = false;
    const int key = item.value(QStringLiteral("key")).toInt(&ok);
    if (ok)
        applySettings(key, item);
}

void OvPushStreamManager::applySettings(int key, const OvDataPack &item)
{
    if (!m_items.contains(key))
        return;
    OvDataPack kept = item.clone();
    kept.setName(QStringLiteral("pushStream"));
    // The project's XML gives every value back as text; the key is ours and
    // stays a number, so a loaded layout packs as it was saved.
    kept.setValue(QStringLiteral("key"), key);
    m_items.insert(key, kept);
}
