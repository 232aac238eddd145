#include "media/OvTableMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvPushWhenNew.h"
#include "media/OvTableEditorPage.h"

#include "interfaces/MemoryImageRequest.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QMetaObject>

static const OvMediaTypeRegistration tableItemMaker(MT_Table, &OvTableMediaItem::createFromPack);

OvTableMediaItem::OvTableMediaItem(const QString &guid, const QByteArray &data)
    : OvCoreImageMediaItemBase(MT_Table, guid, QCoreApplication::translate("OvTableMediaItem", "表格"))
    , m_tableData(data)
    , m_currentPicture(tablePictureOf(data))
{
    record()->width = m_currentPicture.width();
    record()->height = m_currentPicture.height();
    record()->duration = durationMs;
    setTypeId(OvMediaTypeTable::typeId(MT_Table));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_table.png"));
    setTypeColor(QColor(122, 122, 244, 255));
    setInitState(IS_Ready);
    OvMsgEngine::instance()->subscribe(this, collectMessage);
    OvMsgEngine::instance()->subscribe(this, restoreMessage);
}

OvTableMediaItem::~OvTableMediaItem()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvMediaItemBase *OvTableMediaItem::createFromPack(OvDataPack pack)
{
    auto *item = new OvTableMediaItem(pack.value(QStringLiteral("resourceid")).toString());
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        item->setName(name, true);
    return item;
}

OvTableMediaItem *OvTableMediaItem::create(OvMediaGroup *group, const QString &guid)
{
    auto *item = new OvTableMediaItem(guid);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

void OvTableMediaItem::applyTableData(const QByteArray &data)
{
    const QImage picture = tablePictureOf(data);
    m_tableData = data;
    {
        QMutexLocker lock(&m_pictureMutex);
        m_currentPicture = picture;
    }
    ++m_generation;
    record()->width = picture.width();
    record()->height = picture.height();
    QMetaObject::invokeMethod(this, [this] { applyToProgramFileUsers(false); }, Qt::QueuedConnection);
}

bool OvTableMediaItem::editTable(QWidget *parent)
{
    return OvTableEditorPage::instance()->edit(this, parent);
}

void OvTableMediaItem::updateFromPack(const OvDataPack &pack)
{
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (name != this->name())
        setName(name, true);
}

void OvTableMediaItem::pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request)
{
    if (!request)
        return;
    // Once per change, or when the core asks for a whole picture: no need
    // to hold the core's thread to pace its requests.
    const auto takeChange = [this] {
        const int generation = m_generation;
        return m_delivered.exchange(generation) != generation;
    };
    if (keepsLastPicture(initState(), takeChange, *request))
        return;
    OvCoreImageMediaItemBase::pushImage(core, request);
}

QImage OvTableMediaItem::currentImage(IOrvaneRenderObject *, bool)
{
    QMutexLocker lock(&m_pictureMutex);
    return m_currentPicture;
}

void OvTableMediaItem::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == collectMessage || id == restoreMessage) {
        auto *data = dynamic_cast<OvDataEvent *>(event);
        auto *side = data ? static_cast<QVariantMap *>(data->data()) : nullptr;
        if (!side)
            qCWarning(lcMedia, "table %s: message %d without the side data", qPrintable(safeId()), id);
        else if (id == collectMessage)
            side->insert(safeId(), m_tableData);
        else
            applyTableData(side->value(safeId()).toByteArray());
    }
    OvCoreImageMediaItemBase::customEvent(event);
}
