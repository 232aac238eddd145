#include "media/OvSpoutMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "interfaces/IOrvaneFile.h"
#include "uniquename/OvUniqueName.h"

#include <QPixmap>

static const OvMediaTypeRegistration spoutItemMaker(MT_Spout, &OvSpoutMediaItem::createFromPack);

OvSpoutMediaItem::OvSpoutMediaItem(const QString &guid, const QString &sender, int width, int height, bool keepOpen)
    : OvCoreSingleCoreMediaItemBase(MT_Spout, guid, QStringLiteral("Spout"))
{
    st_MediaInfoStru &own = *record();
    own.type = MT_Spout;
    own.path = sender;
    own.duration = durationMs;
    own.bAlwaysOpen = keepOpen;
    own.width = width;
    own.height = height;
    setTypeId(OvMediaTypeTable::typeId(MT_Spout));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/iconNDI.png"));
    setTypeColor(QColor(239, 191, 44, 255));
    setThumbnail(QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_SpoutOpenB.png")), false);
}

OvSpoutMediaItem::~OvSpoutMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvMediaItemBase *OvSpoutMediaItem::createFromPack(OvDataPack pack)
{
    st_MediaInfoStru read;
    read.unpack(pack);
    auto *item = new OvSpoutMediaItem(read.resourceid, read.path, read.width, read.height, read.bAlwaysOpen);
    if (!read.name.isEmpty())
        item->setName(read.name, true);
    return item;
}

OvSpoutMediaItem *OvSpoutMediaItem::create(OvMediaGroup *group, const QString &guid, const QString &sender,
                                           const QString &name, int width, int height)
{
    auto *item = new OvSpoutMediaItem(guid, sender, width, height, true);
    item->setName(name, true);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

QString OvSpoutMediaItem::defaultName(const QStringList &taken)
{
    return OvUniqueName(QStringLiteral("Spout-"), [&taken](const QString &name) { return taken.contains(name); })
        .uniqueName();
}

QString OvSpoutMediaItem::defaultName()
{
    QStringList taken;
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(MT_Spout))
        if (qobject_cast<OvSpoutMediaItem *>(item))
            taken.append(item->name());
    return defaultName(taken);
}

long OvSpoutMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    return file->OpenSpoutImage(wide(sender()).c_str());
}

void OvSpoutMediaItem::updateFromPack(const OvDataPack &pack)
{
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty() && name != this->name())
        setName(name, true);
}
