#include "media/OvEntranceMeidaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaTypeTable.h"

OvEntranceMeidaItem::OvEntranceMeidaItem(const QString &id, const st_EntryMeidaInfo &info)
    : OvMediaItemBase(MT_Entrance, id, info.name)
    , m_info(info)
{
    setTypeId(OvMediaTypeTable::typeId(MT_Entrance));
    setTypeColor(info.color);
    setIconPath(info.iconPath);
}

QMap<int, OvEntranceMeidaItem::Instancer> &OvEntranceMeidaItem::instancers()
{
    static QMap<int, Instancer> table;
    return table;
}

OvEntranceMeidaItem::EntranceCreatorTable &OvEntranceMeidaItem::entranceCreators()
{
    static EntranceCreatorTable table;
    return table;
}

void OvEntranceMeidaItem::addEntranceCreator(int type, EntranceCreator creator)
{
    EntranceCreatorTable &table = entranceCreators();
    for (auto &entry : table) {
        if (entry.first == type) {
            entry.second = std::move(creator);
            return;
        }
    }
    table.emplace_back(type, std::move(creator));
}

OvMediaItemBase *OvEntranceMeidaItem::create(FriendAccess<OvMediaManager>, const st_EntryMeidaInfo &info,
                                             OvMediaGroup *group, const QString &id, Instancer instancer)
{
    auto *item = new OvEntranceMeidaItem(id, info);
    instancers().insert(info.targetType, std::move(instancer));
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvEntranceMeidaItem::instance(OvMediaGroup *group, const QString &id) const
{
    const Instancer instancer = instancers().value(m_info.targetType);
    return instancer ? instancer(id, group) : nullptr;
}
