#pragma once
// The makers of office items: from a saved or received data pack (the
// registry's maker of the office kinds) and from a document file the media
// library adds. Both read the kind's own settings from the data-stream
// bytes ("excelStream") and start loading the document. Kinds without an
// item in this build make nothing and say so.
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class OvMediaGroup;
class OvMediaItemBase;
class OvOfficeMedia;

class OvOfficeItemMakers
{
public:
    static OvMediaItemBase *makeOfficeItemFromPack(OvDataPack pack);
    // size < 0: the file's own size. Null for a kind without an item, and
    // for a presentation whose path the media library already holds.
    static OvOfficeMedia *makeOfficeItemFromFile(OvMediaGroup *group, const QString &id, int type,
                                                 const QString &path, qint64 size, const QByteArray &settings);

    // The size a presentation shows at when nothing else says: the screen
    // at the top left corner, else the primary screen, else 1920 x 1080.
    static QSize screenSize();
    // "PPTDefaultResolution" when it holds a valid size, else screenSize().
    static QSize defaultPresentationSize();

private:
    static OvOfficeMedia *makeKind(int type, const QString &id, const QString &path, const QSize &presentationSize);
    static void readSettings(OvOfficeMedia *item, const QByteArray &settings);
};
