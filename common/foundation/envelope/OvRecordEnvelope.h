#pragma once
// The framing of every stream link between our processes: one data-stream
// record (message type first) as Base64 text, ended by "<<". Base64 never
// holds "<", so the first "<<" always ends an envelope. An empty envelope
// ("<<" alone) is a heart-beat and carries no message.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

class OvRecordEnvelope
{
public:
    static constexpr QDataStream::Version streamVersion = QDataStream::Qt_5_12;

    static QByteArray endMark() { return QByteArrayLiteral("<<"); }
    static QByteArray heartBeat() { return endMark(); }
    // The payload as Base64 followed by the end mark.
    static QByteArray wrap(const QByteArray &payload);

    // A whole envelope: the message type, then the fields in order.
    template <class... Fields>
    static QByteArray message(qint32 type, const Fields &...fields)
    {
        QByteArray payload;
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream.setVersion(streamVersion);
        stream << type;
        if constexpr (sizeof...(fields) > 0)
            (stream << ... << fields);
        return wrap(payload);
    }
};
