#include "ui/medialibrary/OvMediaDragFormat.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include <QDrag>
#include <QMimeData>
#include <QSet>

namespace {

// Kinds played from a file whose opening must end before they travel.
constexpr int fileKindsMask = 0x7 | 0xE040;

// The data write() made that still live; main thread only.
QSet<const QMimeData *> &writtenHere()
{
    static QSet<const QMimeData *> written;
    return written;
}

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
    writtenHere().insert(data);
    QObject::connect(data, &QObject::destroyed, [data] { writtenHere().remove(data); });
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


bool OvMediaDragFormat::isWrittenHere(const QMimeData *data)
{
    return data && writtenHere().contains(data);
}
