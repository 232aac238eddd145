#include "displays/OvPushStreamManager.h"

#include "displays/OvMonitorPushStreamItem.h"

OvPushStreamManager::OvPushStreamManager(QObject *parent)
    : QObject(parent), m_monitorPush(new OvMonitorPushStreamItem(this))
{
    for (int key = 0; key < itemCount; ++key) {
        OvDataPack item;
        item.setName(QStringLiteral("pushStream"));
        item.setValue(QStringLiteral("key"), key);
        m_items.insert(key, item);
    }
    m_monitorPush->settings().pack(m_items[monitorItemKey]);
}

OvDataPack OvPushStreamManager::item(int key) const
{
    OvDataPack kept = m_items.value(key);
    if (key != monitorItemKey)
        return kept;
    // The output's push stream holds its settings as last applied.
    OvDataPack current = kept.clone();
    m_monitorPush->settings().pack(current);
    return current;
}

OvDataPack OvPushStreamManager::pack() const
{
    OvDataPack streams;
    streams.setName(QStringLiteral("PushStreams"));
    for (auto entry = m_items.cbegin(); entry != m_items.cend(); ++entry)
        streams.appendChild(item(entry.key()).clone());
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
    if (key == monitorItemKey) {
        st_PushStreamStru settings;
        settings.unpack(kept);
        m_monitorPush->loadSettings(settings);
    }
}
