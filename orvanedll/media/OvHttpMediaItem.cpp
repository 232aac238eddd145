#include "media/OvHttpMediaItem.h"

#include "features/creation/OvStreamAddress.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "interfaces/IOrvaneFile.h"

#include <QUrl>

static const OvMediaTypeRegistration httpItemMaker(MT_Http, &OvHttpMediaItem::createFromPack);

OvHttpMediaItem::OvHttpMediaItem(const QString &id, const QString &address)
    : OvCoreSingleCoreMediaItemBase(MT_Http, id, QString())
{
    setTypeId(OvMediaTypeTable::typeId(MT_Http));
    setIconPath(OvMediaTypeTable::iconPath(MT_Http));
    setTypeColor(QColor(254, 136, 57, 255));
    st_MediaInfoStru &own = *record();
    own.name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    own.path = address;
    own.width = defaultWidth;
    own.height = defaultHeight;
}

OvHttpMediaItem::~OvHttpMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvHttpMediaItem *OvHttpMediaItem::create(OvMediaGroup *group, const QString &id, const QString &address)
{
    auto *item = new OvHttpMediaItem(id, address);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvHttpMediaItem::createFromPack(OvDataPack pack)
{
    return new OvHttpMediaItem(pack.value(QStringLiteral("resourceid")).toString(),
                               pack.value(QStringLiteral("path")).toString());
}

const QStringList &OvHttpMediaItem::allowedSchemes()
{
    return OvStreamAddress::schemes();
}

bool OvHttpMediaItem::isSupportedUrl(const QString &address)
{
    return OvStreamAddress::isAccepted(address.trimmed());
}

long OvHttpMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    const QString address = record()->path.trimmed();
    if (!isSupportedUrl(address)) {
        qCWarning(lcMedia, "stream %s not opened: not an address of an allowed scheme", qPrintable(name()));
        return -1;
    }
    return file->OpenFile(wide(address).c_str());
}

void OvHttpMediaItem::updateFromPack(const OvDataPack &) {}

void OvHttpMediaItem::resolution(int &width, int &height)
{
    width = -1;
    height = -1;
}
