#pragma once
// The three records of the daemon link, each one data-stream record at
// version 18 with its kind first: a command (0: type, pack bytes), a request
// (1: sequence, type, pack bytes, wait, time sent; no poll flag) and a reply
// (2: sequence, the request's type, result, time sent, text). The readers
// take a record only when every field is there and the stream reads sound;
// a reply's text is written for the peer but not read, and its value is
// read as outside input, its counts not trusted for memory.
#include <QByteArray>
#include <QString>
#include <QTime>
#include <QVariant>

namespace OvDaemonLib {

class OvDaemonLinkRecords
{
public:
    enum Kind : qint32 { CommandKind = 0, RequestKind = 1, ReplyKind = 2 };

    struct Command
    {
        qint32 type = 0;
        QByteArray payload;
    };
    struct Request
    {
        qint32 sequence = 0;
        qint32 type = 0;
        QByteArray payload;
        qint32 waitMs = 0;
        QTime sentAt;
    };
    struct Reply
    {
        qint32 sequence = 0;
        qint32 type = 0;
        QVariant result;
        QTime sentAt;
        QString text;
    };

    static QByteArray write(const Command &command);
    static QByteArray write(const Request &request);
    static QByteArray write(const Reply &reply);

    // A command's whole envelope, in the very bytes of
    // OvRecordEnvelope::wrap(write(command)), coded in one pass without the
    // record's own copy of the payload (the record's head is twelve bytes,
    // whole Base64 groups, so head and payload are coded one after the other).
    static QByteArray envelopeOf(qint32 type, const QByteArray &payload);
    // A command read as read() reads it, its payload left in the record,
    // which must outlive it.
    static bool readInPlace(const QByteArray &record, Command &out);

    // The kind of a record; false when not even that is there.
    static bool kindOf(const QByteArray &record, qint32 &kind);
    static bool read(const QByteArray &record, Command &out);
    static bool read(const QByteArray &record, Request &out);
    static bool read(const QByteArray &record, Reply &out);
};

} // namespace OvDaemonLib
