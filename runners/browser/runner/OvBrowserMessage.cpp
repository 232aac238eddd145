#include "runner/OvBrowserMessage.h"

#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>
#include <QUrl>

namespace {

constexpr int maxAddressLength = BrowserParams::maxAddressLength;

bool readText(QDataStream &stream, QString *text)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok || (bytes != 0xFFFFFFFFu && bytes / 2 > quint32(maxAddressLength)))
        return false;
    stream.device()->seek(stream.device()->pos() - 4);
    stream >> *text;
    return stream.status() == QDataStream::Ok;
}

} // namespace

OvBrowserMessage OvBrowserMessage::read(const QByteArray &payload)
{
    OvBrowserMessage message;
    QDataStream stream(payload);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream >> message.type;
    if (stream.status() != QDataStream::Ok)
        return message;
    switch (message.type) {
    case SetMute:
    case SetVisible:
        stream >> message.flag;
        message.valid = stream.status() == QDataStream::Ok;
        break;
    case ChangeUrl:
        message.valid = readText(stream, &message.text);
        break;
    case UpdateBrowserParams:
        stream >> message.params;
        message.valid = stream.status() == QDataStream::Ok;
        break;
    default:
        message.valid = true;
        break;
    }
    return message;
}

QString loggableUrl(const QString &address)
{
    QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return QStringLiteral("<invalid address>");
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}
