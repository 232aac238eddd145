#include "ui/medialibrary/OvMediaDragFormat.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QRegularExpression>

namespace {

// Kinds played from a file whose opening must end before they travel.
constexpr int fileKindsMask = 0x7 | 0xE040;

OvMediaItemBase *resolved(const QString &id)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library ? library->itemById(id) : nullptr;
}

} // namespace

bool OvMediaDragFormat::mediaDragAllowed(const OvMediaItemBase *item)
{
    return !((item->mediaType() & fileKindsMask) && item->initState() == IS_Initialising);
}

QByteArray OvMediaDragFormat::payload(const QStringList &ids)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(ids.size());
    for (const QString &id : ids)
        stream << id;
    return bytes;
}

Qt::DropAction OvMediaDragFormat::proposedAction(Source source)
{
    return source == Source::Tree ? Qt::MoveAction : Qt::CopyAction;
}

QMimeData *OvMediaDragFormat::write(const QList<OvMediaNode *> &selection, Source source, QPixmap *pixmap)
{
    if (selection.isEmpty())
        return nullptr;
    QStringList ids;
    QString format;
    bool holdsGroup = false;
    const OvMediaItemBase *last = nullptr;
    for (OvMediaNode *node : selection) {
        if (node->kind() == OvMediaNode::GroupNode) {
            holdsGroup = true;
            continue;
        }
        auto *item = dynamic_cast<OvMediaItemBase *>(node);
        if (!item || !item->isEnabled() || !mediaDragAllowed(item) || !resolved(item->safeId()))
            continue;
        if (ids.isEmpty())
            format = item->typeId();
        ids.append(item->safeId());
        last = item;
    }
    if (ids.isEmpty() && source == Source::Tile)
        return nullptr;
    if (holdsGroup && source == Source::Tree)
        format += QLatin1String(groupMarker);
    auto *data = new QMimeData;
    data->setData(format, payload(ids));
    if (pixmap)
        *pixmap = last ? last->thumbnail().scaled(pixmapWidth, pixmapHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       : QPixmap();
    return data;
}

Qt::DropAction OvMediaDragFormat::startDrag(QWidget *widget, const QList<OvMediaNode *> &selection, Source source)
{
    QPixmap pixmap;
    QMimeData *data = write(selection, source, &pixmap);
    if (!data)
        return Qt::IgnoreAction;
    auto *drag = new QDrag(widget);
    drag->setMimeData(data);
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    const Qt::DropAction action = proposedAction(source);
    return drag->exec(action, action);
}

QString OvMediaDragFormat::mediaFormat(const QMimeData *data)
{
    if (!data)
        return {};
    for (const QString &format : data->formats())
        if (format.contains(QLatin1String("ovmedia")))
            return format;
    return {};
}

bool OvMediaDragFormat::isGuidText(const QString &text)
{
    static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-"
                                                        "[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return guid.match(text).hasMatch();
}

QStringList OvMediaDragFormat::idsOfPayload(const QByteArray &payload)
{
    QDataStream stream(payload);
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0)
        return {};
    QStringList ids;
    for (qint32 i = 0; i < qMin<qint32>(count, maxIds); ++i) {
        QString id;
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            break;
        if (isGuidText(id))
            ids.append(id);
    }
    return ids;
}

QStringList OvMediaDragFormat::readIds(const QMimeData *data, bool fromThisProcess, const QString &format)
{
    if (!data || !fromThisProcess)
        return {};
    const QString name = format.isEmpty() ? mediaFormat(data) : format;
    if (name.isEmpty())
        return {};
    return idsOfPayload(data->data(name));
}
