#include "media/OvOfficeItemMakers.h"

#include "media/E_MediaType.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/st_OfficeMediaStru.h"

#include "ovconfig/OvConfiger.h"

#include <QDataStream>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

const OvMediaTypeRegistration presentationMaker(MT_PowerPoint, &OvOfficeItemMakers::makeOfficeItemFromPack);
const OvMediaTypeRegistration spreadsheetMaker(MT_Excel, &OvOfficeItemMakers::makeOfficeItemFromPack);

} // namespace

QSize OvOfficeItemMakers::screenSize()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QScreen *screen = QGuiApplication::screenAt(QPoint(1, 1));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen && screen->size().isValid() && !screen->size().isEmpty())
            return screen->size();
    }
    return QSize(1920, 1080);
}

QSize OvOfficeItemMakers::defaultPresentationSize()
{
    const QVariant setting = OvConfiger::instance()->value(QStringLiteral("PPTDefaultResolution"));
    const QSize configured = setting.toSize();
    return configured.isValid() && !configured.isEmpty() ? configured : screenSize();
}

OvOfficeMedia *OvOfficeItemMakers::makeKind(int type, const QString &id, const QString &path,
                                            const QSize &presentationSize)
{
    switch (type) {
    case MT_Excel:
        return new OvExcelMediaItem(id, path);
    case MT_PowerPoint:
        return new OvPowerPointMediaItem(id, path, presentationSize);
    default:
        qCWarning(lcMedia) << "office document" << path << "of type" << type << "not made: no item for its kind in this build";
        return nullptr;
    }
}

void OvOfficeItemMakers::readSettings(OvOfficeMedia *item, const QByteArray &settings)
{
    if (settings.isEmpty())
        return;
    QDataStream stream(settings);
    stream.setVersion(QDataStream::Qt_5_12);
    item->readExtraSettings(stream);
}

OvMediaItemBase *OvOfficeItemMakers::makeOfficeItemFromPack(OvDataPack pack)
{
    st_OfficeMediaStru record;
    record.unpack(pack);
    const QByteArray settings = QByteArray::fromBase64(pack.value(QStringLiteral("excelStream")).toString().toLatin1());
    // A stored side of nothing (or past the largest capture) is not taken.
    const QSize size = OvPowerPointMediaItem::resolutionFromPack(pack, screenSize());
    OvOfficeMedia *item = makeKind(record.type, record.resourceid, record.path, size);
    if (!item)
        return nullptr;
    readSettings(item, settings);
    item->setAutoPlay(record.autoPlay, record.timeInterval);
    item->setInverted(record.inverted);
    item->loadDocument();
    return item;
}

OvOfficeMedia *OvOfficeItemMakers::makeOfficeItemFromFile(OvMediaGroup *group, const QString &id, int type,
                                                         const QString &path, qint64 size, const QByteArray &settings)
{
    if (type == MT_PowerPoint && OvMediaManager::instance()->containsEntry(path, MT_PowerPoint)) {
        qCInfo(lcMedia) << "presentation" << path << "not added: the media library already holds it";
        return nullptr;
    }
    OvOfficeMedia *item = makeKind(type, id, path, type == MT_PowerPoint ? defaultPresentationSize() : QSize());
    if (!item)
        return nullptr;
    readSettings(item, settings);
    item->loadDocument();
    item->record()->size = size >= 0 ? size : QFileInfo(path).size();
    item->setName(QFileInfo(path).fileName(), false);
    if (group)
        group->addChild(item, -1, false);
    return item;
}
