#pragma once
// The push-stream settings of the output and of the real stage, as the
// output manager stores them in a project: the pack "PushStreams" with one
// "pushStream" child per item (key 0 the output's item, 1 and 2 the real
// stage's). Item 0 is the output's push stream (OvMonitorPushStreamItem),
// which its settings drive; the real stage's pushes and the streaming
// dialogs are not built yet, so their settings are kept as stored and
// written back unchanged.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QObject>

class OvMonitorPushStreamItem;

class OvPushStreamManager : public QObject
{
public:
    static constexpr int itemCount = 3;
    // The item of the output's push stream.
    static constexpr int monitorItemKey = 0;

    explicit OvPushStreamManager(QObject *parent = nullptr);

    OvDataPack pack() const;
    // One "pushStream" pack: its "key" says which item it sets; a pack of no
    // known item is ignored.
    void unpack(const OvDataPack &item);
    // The stored settings of an item (a pack without values when it has none).
    OvDataPack item(int key) const;
    bool hasItem(int key) const { return m_items.contains(key); }
    // Takes a settings record for the item; it stays that item's. The
    // output's push stream takes it as stored, starting nothing.
    void applySettings(int key, const OvDataPack &settings);
    // The output's push stream.
    OvMonitorPushStreamItem *monitorPush() const { return m_monitorPush; }

    // The item the live push of the real stage uses: the push-stream dialog
    // and remote control's live push both edit and use it.
    static constexpr int stageItemKey = 1;

private:
    QMap<int, OvDataPack> m_items;
    OvMonitorPushStreamItem *m_monitorPush = nullptr;
};
