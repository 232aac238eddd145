#pragma once
// The "timeline_points" clipboard of copied key points: a data stream
// (Qt 5.12, big-endian) of a record count, then per record the kind, the
// line's index within the kind, a point count and the points (time in ms
// from the file's start, value, type 0 linear or 1 smooth); the text is
// the earliest copied time.
//
// Any process may put such data on the clipboard: the reader checks it
// record by record. A record of a kind outside 0..25 or a line index the
// kind does not have is skipped; a point count the bytes left cannot hold
// ends the read there, since nothing after it can be trusted to begin a
// record. Points with a value that is not finite are dropped.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class OvTimePointsClipboard
{
public:
    struct Point
    {
        qint32 time = 0;
        double value = 0;
        qint32 type = 0;
    };
    struct Record
    {
        qint32 kind = 0;
        qint32 index = 0;
        QList<Point> points;
    };
    static constexpr int lastKind = 25;
    static constexpr int headerBytes = 12;
    static constexpr int pointBytes = 16;
    // The earliest time starts a day in: no copied point lies later.
    static constexpr int noEarliest = 86400000;

    static QString format();
    // The lines of a kind, or -1 for a kind that has no entry.
    using LineCount = std::function<int(int kind)>;
    // The records that pass; why the others did not, one line each.
    static QList<Record> read(const QByteArray &bytes, const LineCount &lineCount, QStringList *skipped);
    static QByteArray write(const QList<Record> &records);
    // The clipboard text as the earliest time: 0 when it is no number.
    static int earliestOf(const QString &text);
};
