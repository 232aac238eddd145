#pragma once
// The system's three push streams, made once and kept for the output
// manager's whole life: key 0 the output's push (OvMonitorPushStreamItem),
// which the push-stream dialog edits and a project stores and restarts when
// it is open; key 1 the real stage's live push and key 2 remote control's
// push of the work mode's stage (OvStagePushSreamItem). A project stores
// the pack "PushStreams" holding one "pushStream" child, item 0's settings;
// the stage pushes' settings are their drivers' and are never stored.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QObject>

class OvMonitorPushStreamItem;
class OvPushSreamItem;
class OvStagePushSreamItem;
struct st_PushStreamStru;

class OvPushStreamManager : public QObject
{
public:
    static constexpr int itemCount = 3;
    // The item of the output's push stream.
    static constexpr int monitorItemKey = 0;

    explicit OvPushStreamManager(QObject *parent = nullptr);
    // Stops every push and waits for their jobs before the items go.
    ~OvPushStreamManager() override;

    OvDataPack pack() const;
    // A project's "pushStream" pack: the output's push takes its settings
    // as stored, starting nothing (they apply when the project is open). A
    // pack a former layout wrote for a stage push ("key" 1 or 2) is left.
    void unpack(const OvDataPack &item);
    // The items by their roles, null for none.
    OvMonitorPushStreamItem *findMonitorPushItem() const;
    OvStagePushSreamItem *findStagePushItem() const;
    OvStagePushSreamItem *findPushItem() const;
    // The stored settings of an item (a pack without values when it has none).
    OvDataPack item(int key) const;
    void followWorkMode(bool rebind);
    bool hasItem(int key) const { return m_items.contains(key); }
    // Takes an edited settings record for the item; it stays that item's,
    // and its push stream starts, stops or restarts as the change asks.
    void applySettings(int key, const OvDataPack &settings);
    // The same with what no pack holds: a stage push's listen mode.
    void applySettings(int key, const st_PushStreamStru &settings);
    // The push stream of the item, null for no known item.
    OvPushSreamItem *pushItem(int key) const { return m_pushes.value(key); }
    // The output's push stream.
    OvMonitorPushStreamItem *monitorPush() const { return m_monitorPush; }

    // The live push of the real stage (the cloud platform's).
    static constexpr int stageItemKey = 1;
    // The item of remote control's push, which pictures the stage the work
    // mode shows: the real stage, or the pre-edit stage in pre-edit mode.
    static constexpr int workStageItemKey = 2;
    enum Message { WorkModeChanged = 1107, ProjectOpening = 1151, ProjectCreating = 1153 };

protected:
    // A new work mode moves item 2 (and its pictures at once); a project
    // being made or opened points it at the work mode's stage.
    void customEvent(QEvent *event) override;

private:
    // Keeps the record and hands its settings to the item's push stream,
    // applied (an edit) or only taken (a project's).
    void keep(int key, const OvDataPack &settings, bool applied);

    QMap<int, OvDataPack> m_items;
    OvMonitorPushStreamItem *m_monitorPush = nullptr;
    QMap<int, OvPushSreamItem *> m_pushes;
};
