#include "displays/OvPushStreamManager.h"

#include "displays/OvMonitorPushStreamItem.h"
#include "displays/OvStagePushSreamItem.h"
#include "msgbus/OvMsgEngine.h"
#include "stage/OvStageItem.h"

#include "ovconfig/OvConfiger.h"

#include <QEvent>

OvPushStreamManager::OvPushStreamManager(QObject *parent)
    : QObject(parent), m_monitorPush(new OvMonitorPushStreamItem(this))
{
    m_pushes.insert(monitorItemKey, m_monitorPush);
    for (int key = 0; key < itemCount; ++key) {
        if (!m_pushes.contains(key))
            m_pushes.insert(key, new OvStagePushSreamItem(this));
        OvDataPack item;
        item.setName(QStringLiteral("pushStream"));
        item.setValue(QStringLiteral("key"), key);
        m_pushes.value(key)->settings().pack(item);
        m_items.insert(key, item);
    }
    for (int id : {int(WorkModeChanged), int(ProjectOpening), int(ProjectCreating)})
        OvMsgEngine::instance()->subscribe(this, id);
}

OvPushStreamManager::~OvPushStreamManager()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

void OvPushStreamManager::followWorkMode(bool rebind)
{
    auto *push = dynamic_cast<OvStagePushSreamItem *>(pushItem(workStageItemKey));
    if (!push)
        return;
    const bool real = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    push->setStageId(real ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid);
    if (rebind)
        push->startPush(true);
}

void OvPushStreamManager::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == WorkModeChanged || id == ProjectOpening || id == ProjectCreating)
        followWorkMode(id == WorkModeChanged);
}

OvDataPack OvPushStreamManager::item(int key) const
{
    OvDataPack kept = m_items.value(key);
    OvPushSreamItem *push = m_pushes.value(key);
    if (!push)
        return kept;
    // The push stream holds its settings as last applied.
    OvDataPack current = kept.clone();
    push->settings().pack(current);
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
        keep(key, item, false);
}

void OvPushStreamManager::applySettings(int key, const OvDataPack &item)
{
    keep(key, item, true);
}

void OvPushStreamManager::keep(int key, const OvDataPack &item, bool applied)
{
    if (!m_items.contains(key))
        return;
    OvDataPack kept = item.clone();
    kept.setName(QStringLiteral("pushStream"));
    // The project's XML gives every value back as text; the key is ours and
    // stays a number, so a loaded layout packs as it was saved.
    kept.setValue(QStringLiteral("key"), key);
    m_items.insert(key, kept);
    st_PushStreamStru settings;
    settings.unpack(kept);
    OvPushSreamItem *push = m_pushes.value(key);
    applied ? push->applySettings(settings) : push->loadSettings(settings);
}
