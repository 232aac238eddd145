#include "office/OvOfficeMessage.h"

#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>

OvOfficeMessage OvOfficeMessage::fromRecord(const QByteArray &record)
{
    OvOfficeMessage message;
    QDataStream stream(record);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream >> message.type;
    switch (message.type) {
    case Open:
        stream >> message.kind >> message.document >> message.parameter;
        break;
    case SetPage:
        stream >> message.page;
        break;
    case ChangeSize: {
        qint32 width = 0, height = 0;
        stream >> width >> height;
        message.size = clampedSize(QSize(width, height));
        break;
    }
    default:
        break;
    }
    // A short record leaves the fields it lacks zero or empty.
    return message;
}

QSize OvOfficeMessage::clampedSize(const QSize &size)
{
    const QSize sides(qMax(size.width(), 0), qMax(size.height(), 0));
    if (sides.width() <= maxWidth && sides.height() <= maxHeight)
        return sides;
    return sides.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).boundedTo(QSize(maxWidth, maxHeight));
}

bool OvOfficeMessage::isKnown() const
{
    switch (type) {
    case Open: case Previous: case Next: case SetPage: case Quit: case Start: case Stop: case ChangeSize:
    case PlayPause: case FrameTaken:
        return true;
    default:
        return false;
    }
}
