#pragma once
// A shortcut tile of the media library that stands for a kind of media. It is
// never played: where it is placed into a program, the place asks it for a
// real item, and it makes a fresh item of its target kind through the
// instancer registered for that kind. Entrance items are made only by the
// media manager, into the fixed group of group type 16.
#include "media/FriendAccess.h"
#include "media/OvMediaItemBase.h"

#include <QColor>
#include <QMap>

#include <functional>
#include <utility>
#include <vector>

class OvMediaGroup;
class OvMediaManager;

struct st_EntryMeidaInfo
{
    QString name;
    int targetType = 0;
    QString iconPath;
    QString text;
    QColor color;
    int value = 0;
};

class OvEntranceMeidaItem : public OvMediaItemBase
{
    Q_OBJECT
public:
    using Instancer = std::function<OvMediaItemBase *(const QString &id, OvMediaGroup *group)>;
    using EntranceCreator = std::function<void(OvMediaGroup *group)>;
    // One creator per kind, kept in insertion order.
    using EntranceCreatorTable = std::vector<std::pair<int, EntranceCreator>>;

    // The only maker of entrance items: stores the instancer for the target
    // kind (replacing an earlier one) and appends the item to the group
    // without the node-added message.
    static OvMediaItemBase *create(FriendAccess<OvMediaManager>, const st_EntryMeidaInfo &info,
                                   OvMediaGroup *group, const QString &id, Instancer instancer);
    // A new item of the target kind with the id in the group; null when no
    // instancer (or an empty one) is registered for the kind.
    OvMediaItemBase *instance(OvMediaGroup *group, const QString &id) const;

    static EntranceCreatorTable &entranceCreators();
    // Adds the creator of a kind at the end, or replaces the kind's creator
    // in its place.
    static void addEntranceCreator(int type, EntranceCreator creator);

    st_EntryMeidaInfo &ei() { return m_info; }

    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
    void updateFromPack(const OvDataPack &) override {}

private:
    OvEntranceMeidaItem(const QString &id, const st_EntryMeidaInfo &info);
    // _Instancer: the instancer of each target kind.
    static QMap<int, Instancer> &instancers();

    st_EntryMeidaInfo m_info;
};
