#pragma once
// The one writer and the one reader of the drag format in which media items
// travel between the main window's widgets (the "ovmedia" family): exactly
// one format per drag, named after the type tag of the first dragged item
// (plus ";ovnode" when the tree's selection also holds a group), whose
// payload is a QDataStream of a 32-bit count and that many GUID texts.
//
// Readers take the ids only from a drag that started in this process, stop
// at a bad stream, cap the count and skip entries that are not GUID text.
#include <QList>
#include <QString>
#include <QStringList>

class OvMediaItemBase;
class OvMediaNode;
class QMimeData;
class QPixmap;
class QWidget;

class OvMediaDragFormat
{
public:
    // Where a drag starts: the tree moves, a tile copies.
    enum class Source { Tree, Tile };

    static constexpr const char *groupMarker = ";ovnode";
    static constexpr int pixmapWidth = 64;
    static constexpr int pixmapHeight = 36;
    // More ids than any selection of a media library holds.
    static constexpr int maxIds = 100000;

    // False for a file kind (video, audio, picture, office document) whose
    // file is still being opened.
    static bool mediaDragAllowed(const OvMediaItemBase *item);

    // What a drag of the selection carries; `pixmap` gets the last eligible
    // item's thumbnail. Null when no drag starts (empty selection, or a
    // tile's selection without an eligible item).
    static QMimeData *write(const QList<OvMediaNode *> &selection, Source source, QPixmap *pixmap = nullptr);
    static QByteArray payload(const QStringList &ids);
    static Qt::DropAction proposedAction(Source source);
    // Runs the drag of the selection from the widget; the action taken.
    static Qt::DropAction startDrag(QWidget *widget, const QList<OvMediaNode *> &selection, Source source);

    // The first format whose name contains "ovmedia", or empty.
    static QString mediaFormat(const QMimeData *data);
    // The ids of the format (the first "ovmedia" one when empty); nothing
    // for a drag from another process (`fromThisProcess` false).
    static QStringList readIds(const QMimeData *data, bool fromThisProcess, const QString &format = {});
    // The ids of a payload, bounded and checked as above.
    static QStringList idsOfPayload(const QByteArray &payload);
    static bool isGuidText(const QString &text);
    // Whether the data is a drag's that write() made in this process and
    // that still lives: a drag of this process even where the drop does
    // not name its source.
    static bool isWrittenHere(const QMimeData *data);
};
