#pragma once
// The push-stream settings of the output and of the real stage, as the
// output manager stores them in a project: the pack "PushStreams" with one
// "pushStream" child per item (key 0 the output's item, 1 and 2 the real
// stage's). Each item's settings drive its push stream: item 0 the output's
// (OvMonitorPushStreamItem), items 1 and 2 the real stage's
// (OvStagePushSreamItem). Values of an item that the push stream does not
// read are kept as stored and written back unchanged.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QObject>

class OvMonitorPushStreamItem;
class OvPushSreamItem;

class OvPushStreamManager : public QObject
{
public:
    static constexpr int itemCount = 3;
    // The item of the output's push stream.
    static constexpr int monitorItemKey = 0;

    explicit OvPushStreamManager(QObject *parent = nullptr);
    ~OvPushStreamManager() override;

    OvDataPack pack() const;
    // One "pushStream" pack of a project: its "key" says which item it sets;
    // a pack of no known item is ignored. The settings are taken as stored,
    // starting nothing.
    void unpack(const OvDataPack &item);
    // The stored settings of an item (a pack without values when it has none).
    OvDataPack item(int key) const;
    void followWorkMode(bool rebind);
    bool hasItem(int key) const { return m_items.contains(key); }
    // Takes an edited settings record for the item; it stays that item's,
    // and its push stream starts, stops or restarts as the change asks.
    void applySettings(int key, const OvDataPack &settings);
    // The push stream of the item, null for no known item.
    OvPushSreamItem *pushItem(int key) const { return m_pushes.value(key); }
    // The output's push stream.
    OvMonitorPushStreamItem *monitorPush() const { return m_monitorPush; }

    // The item the live push of the real stage uses: the push-stream dialog
    // and remote control's live push both edit and use it.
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
