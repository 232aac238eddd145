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
    // A job still running on the pool holds an item's output: every push
    // ends before its item is deleted with the manager.
    for (OvPushSreamItem *push : qAsConst(m_pushes)) {
        push->stopPush();
        push->waitUntilSettled();
    }
}

OvMonitorPushStreamItem *OvPushStreamManager::findMonitorPushItem() const
{
    return m_monitorPush;
}

OvStagePushSreamItem *OvPushStreamManager::findStagePushItem() const
{
    return dynamic_cast<OvStagePushSreamItem *>(pushItem(stageItemKey));
}

OvStagePushSreamItem *OvPushStreamManager::findPushItem() const
{
    return dynamic_cast<OvStagePushSreamItem *>(pushItem(workStageItemKey));
}

void OvPushStreamManager::followWorkMode(bool rebind)
{
    OvStagePushSreamItem *push = findPushItem();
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
    OvDataPack stored = item(monitorItemKey).clone();
    // Which item it is goes without saying: there is one.
    stored.removeValue(QStringLiteral("key"));
    streams.appendChild(stored);
    return streams;
}

void OvPushStreamManager::unpack(const OvDataPack &item)
{
    bool numbered = false;
    const int key = item.value(QStringLiteral("key")).toInt(&numbered);
    if (!item.contains(QStringLiteral("key")) || (numbered && key == monitorItemKey))
        keep(monitorItemKey, item, false);
}

void OvPushStreamManager::applySettings(int key, const OvDataPack &item)
{
    keep(key, item, true);
}

void OvPushStreamManager::applySettings(int key, const st_PushStreamStru &settings)
{
    if (!m_items.contains(key))
        return;
    OvDataPack kept = m_items.value(key).clone();
    settings.pack(kept);
    m_items.insert(key, kept);
    m_pushes.value(key)->applySettings(settings);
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
