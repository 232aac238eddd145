#include "control/external/OscMessage.h"

#include <QBuffer>
#include <QDataStream>

QByteArray OscMessage::toByteArray() const
{
    QByteArray record;
    QBuffer buffer(&record);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream << address << quint32(arguments.size());
    for (const OscArgument &argument : arguments)
        stream << argument.type << argument.value;
    return record;
}

bool OscMessage::fromByteArray(const QByteArray &record, OscMessage &message)
{
    message.arguments.clear();
    QDataStream stream(record);
    quint32 count = 0;
    stream >> message.address >> count;
    if (stream.status() != QDataStream::Ok || count > maxArguments)
        return false;
    for (quint32 index = 0; index < count; ++index) {
        OscArgument argument;
        stream >> argument.type >> argument.value;
        if (stream.status() != QDataStream::Ok) {
            message.arguments.clear();
            return false;
        }
        message.arguments.append(argument);
    }
    return true;
}
