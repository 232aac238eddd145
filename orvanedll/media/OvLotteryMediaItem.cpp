#include "media/OvLotteryMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include <QCoreApplication>
#include <QPainter>

static const OvMediaTypeRegistration lotteryItemMaker(MT_Lottery, &OvLotteryMediaItem::createFromPack);

namespace {

QImage notInstalledPicture()
{
    QImage picture(OvLotteryMediaItem::pictureWidth, OvLotteryMediaItem::pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter,
                     QCoreApplication::translate("OvLotteryMediaItem", "抽奖编辑器未安装"));
    return picture;
}

} // namespace

OvLotteryMediaItem::OvLotteryMediaItem(const QString &id)
    : OvCoreImageMediaItemBase(MT_Lottery, id, OvMediaTypeTable::displayName(MT_Lottery))
{
    setTypeId(OvMediaTypeTable::typeId(MT_Lottery));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_goods.png"));
    record()->width = pictureWidth;
    record()->height = pictureHeight;
    // Drawn here, never on the core's thread.
    m_picture = notInstalledPicture();
}

OvLotteryMediaItem::~OvLotteryMediaItem()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
}

OvMediaItemBase *OvLotteryMediaItem::createFromPack(OvDataPack pack)
{
    auto *item = new OvLotteryMediaItem(pack.value(QStringLiteral("resourceid")).toString());
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        item->setName(name, false);
    return item;
}

void OvLotteryMediaItem::updateFromPack(const OvDataPack &pack)
{
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty() && name != this->name())
        setName(name, true);
}

QImage OvLotteryMediaItem::currentImage(IOrvaneRenderObject *, bool wantPixels)
{
    if (m_delivered.exchange(true) && !wantPixels)
        return QImage();
    return m_picture;
}
