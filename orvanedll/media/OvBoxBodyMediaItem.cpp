#include "media/OvBoxBodyMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include <QCoreApplication>

static const OvMediaTypeRegistration boxBodyItemMaker(MT_BoxBody, &OvBoxBodyMediaItem::createFromPack);

OvBoxBodyMediaItem::OvBoxBodyMediaItem(const QString &id)
    : OvCoreImageMediaItemBase(MT_BoxBody, id, QCoreApplication::translate("OvBoxBodyMediaItem", "箱体图"))
    , m_box(std::dynamic_pointer_cast<st_BoxBodyMediaStru>(record()))
{
    if (!m_box) {
        qCWarning(lcMedia, "cabinet pattern %s: no cabinet record maker", qPrintable(id));
        m_box = std::make_shared<st_BoxBodyMediaStru>();
    }
    setTypeId(OvMediaTypeTable::typeId(MT_BoxBody));
    setIconPath(OvMediaTypeTable::iconPath(MT_BoxBody));
    setTypeColor(QColor(QStringLiteral("#7a7a78")));
    record()->duration = liveDurationMs;
    record()->width = m_box->boxWidth;
    record()->height = m_box->boxHeight;
    m_picture.apply(*m_box);
}

OvBoxBodyMediaItem::~OvBoxBodyMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvBoxBodyMediaItem *OvBoxBodyMediaItem::create(const QString &id, OvMediaGroup *group)
{
    auto *item = new OvBoxBodyMediaItem(id);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvBoxBodyMediaItem::createFromPack(OvDataPack pack)
{
    st_BoxBodyMediaStru read;
    read.unpack(pack);
    auto *item = new OvBoxBodyMediaItem(read.resourceid);
    item->applyBoxBodyInfo(read);
    return item;
}

void OvBoxBodyMediaItem::applyBoxBodyInfo(const st_BoxBodyMediaStru &settings)
{
    *m_box = settings;
    m_box->width = m_box->boxWidth;
    m_box->height = m_box->boxHeight;
    m_picture.apply(*m_box);
    applyToProgramFileUsers(false);
}

void OvBoxBodyMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    st_BoxBodyMediaStru read;
    read.unpack(pack);
    applyBoxBodyInfo(read);
    setName(read.name, true);
}

QImage OvBoxBodyMediaItem::currentImage(IOrvaneRenderObject *, bool wantPixels)
{
    return m_picture.currentImage(wantPixels);
}
