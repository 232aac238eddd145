#pragma once
// The thumbnail data object the remote client receives for a library item:
// "image", the picture as PNG in Base64 at the size the item keeps it, and
// "id". A pre-plan's picture is the one the open project keeps under its id,
// and "image" is left out while there is none; every other item sends its
// thumbnail, empty text for an empty one.
#include <QJsonObject>
#include <QString>

class OvMediaItemBase;
class QImage;
class QPixmap;

class OvRemoteThumbnail
{
public:
    static constexpr int prePlanType = 0x20000;

    static QJsonObject dataOf(OvMediaItemBase *item, const QString &id);
    // PNG at the encoder's default quality, Base64; empty for an empty
    // picture.
    static QString pngBase64(const QImage &picture);
    static QString pngBase64(const QPixmap &picture);
};
