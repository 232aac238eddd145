#include "media/OvNdiMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "interfaces/IOrvaneFile.h"

static const OvMediaTypeRegistration ndiItemMaker(MT_Ndi, &OvNdiMediaItem::makeNdiItemFromPack);

namespace {

bool isPlainText(const QString &text)
{
    if (text.isEmpty() || text.size() > OvNdiMediaItem::maxPartLength)
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

OvNdiMediaItem::OvNdiMediaItem(const QString &id, const QString &openString, bool alwaysOpen)
    : OvCoreSingleCoreMediaItemBase(MT_Ndi, id, QStringLiteral("NDI"))
{
    setTypeId(OvMediaTypeTable::typeId(MT_Ndi));
    setIconPath(OvMediaTypeTable::iconPath(MT_Ndi));
    setTypeColor(QColor(239, 191, 44, 255));
    st_MediaInfoStru &own = *record();
    own.type = MT_Ndi;
    own.path = openString;
    own.duration = liveDurationMs;
    own.bAlwaysOpen = alwaysOpen;
    own.width = defaultWidth;
    own.height = defaultHeight;
    setAlwaysOpenThumbnail(QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/iconToolsNDIOpen.png")));
}

OvNdiMediaItem::~OvNdiMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

QString OvNdiMediaItem::openStringFor(const QString &netName, const QString &address)
{
    // The player core splits at the last comma: the name may hold commas,
    // the address may not.
    if (!isPlainText(netName) || !isPlainText(address) || address.contains(QLatin1Char(',')))
        return QString();
    return QStringLiteral("NDI:") + netName + QLatin1Char(',') + address;
}

OvNdiMediaItem *OvNdiMediaItem::makeNdiItem(OvMediaGroup *group, const QString &id, const QString &openString)
{
    auto *item = new OvNdiMediaItem(id, openString, true);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvNdiMediaItem::makeNdiItemFromPack(OvDataPack pack)
{
    st_MediaInfoStru saved;
    saved.unpack(pack);
    auto *item = new OvNdiMediaItem(saved.resourceid, saved.path, saved.bAlwaysOpen);
    *item->record() = saved;
    return item;
}

long OvNdiMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    if (!record()->path.startsWith(QLatin1String("NDI:"))) {
        qCWarning(lcMedia, "NDI item %s not opened: no NDI source in its open string", qPrintable(name()));
        return -1;
    }
    return file->OpenFile(wide(record()->path).c_str());
}

void OvNdiMediaItem::updateFromPack(const OvDataPack &) {}
