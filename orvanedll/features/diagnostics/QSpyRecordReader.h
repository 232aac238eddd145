#pragma once
// The records an inspector client sends its inspector over the local socket:
// a QDataStream with no framing of its own, each record a QString tag and,
// for the tag "capture", a bool and, when true, the captured widget's
// top-left corner, its size and three texts. A record of another tag is the
// tag alone. Any local program of the user can connect, so a text is read
// with its length checked first (at most 4 KiB) and a record that breaks
// the format is answered as malformed, never read on.
#include <QPoint>
#include <QSize>
#include <QString>

class QDataStream;

struct QSpyRecord
{
    QString tag;
    bool captured = false;
    QPoint position;
    QSize size;
    QString texts[3];

    bool isCapture() const { return tag == QLatin1String("capture"); }
};

class QSpyRecordReader
{
public:
    static constexpr quint32 maxTextBytes = 4096;

    enum class Result { Record, Incomplete, Malformed };

    // Reads one record from `in`, which the caller holds inside a
    // transaction: Incomplete when the stream ends before the record does
    // (roll back and wait for more), Malformed when it breaks the format
    // (the sender is to be dropped).
    static Result read(QDataStream &in, QSpyRecord *record);

    // Writes one record as a client does (tests, the client, the seeds).
    static void write(QDataStream &out, const QSpyRecord &record);

private:
    static Result readText(QDataStream &in, QString *text);
};
