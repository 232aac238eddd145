#pragma once
// The push-stream settings of the output and of the real stage, as the
// output manager stores them in a project: the pack "PushStreams" with one
// "pushStream" child per item (key 0 the output's item, 1 and 2 the real
// stage's). The streaming dialogs and the senders that use them are built
// with the streaming area; until then the settings are kept as stored and
// written back unchanged.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QObject>

class OvPushStreamManager : public QObject
{
public:
    static constexpr int itemCount = 3;

    explicit OvPushStreamManager(QObject *parent = nullptr);

    OvDataPack pack() const;
    // One "pushStream" pack: its "key" says which item it sets; a pack of no
    // known item is ignored.
    void unpack(const OvDataPack &item);
    // The stored settings of an item (a pack without values when it has none).
    OvDataPack item(int key) const { return m_items.value(key); }

private:
    QMap<int, OvDataPack> m_items;
};
