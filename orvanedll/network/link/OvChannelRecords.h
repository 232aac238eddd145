#pragma once
// The three records of a command channel, each one data-stream record at
// version 18 with its kind first: a command (0: type, pack bytes), a
// request (1: sequence, type, pack bytes, poll flag, wait, time sent) and a
// reply (2: sequence, result, time sent, text). The readers take a record
// only when every field is there and the stream reads sound; a record
// shorter than its fields is not run with zeros, and a reply's value is read
// as a peer's value, its counts not trusted for memory.
#include <QByteArray>
#include <QString>
#include <QTime>
#include <QVariant>

class OvChannelRecords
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
        bool poll = false;
        qint32 waitMs = 0;
        QTime sentAt;
    };
    struct Reply
    {
        qint32 sequence = 0;
        QVariant result;
        QTime sentAt;
        QString text;
    };

    // The record bytes (not yet wrapped in the envelope).
    static QByteArray write(const Command &command);
    static QByteArray write(const Request &request);
    static QByteArray write(const Reply &reply);

    // The kind of a record; false when not even that is there.
    static bool kindOf(const QByteArray &record, qint32 &kind);
    static bool read(const QByteArray &record, Command &out);
    static bool read(const QByteArray &record, Request &out);
    static bool read(const QByteArray &record, Reply &out);
};
