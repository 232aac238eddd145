#pragma once
// Dates, times and date-times as Qt's data stream writes them (the forms of
// stream version 5.2 and later), read without Qt's own date-time reader:
// that one takes any zone-kind byte (Qt keeps its low two bits, so 7 becomes
// "time zone" with no zone and crashes later), and a zone id it is given
// becomes a file name under the system's zone folder. Here only the four
// time specs are taken, offsets within ±18 hours, and zone ids the system
// lists (or the system's own zone); a custom offset zone is rebuilt from its
// fields. Nothing read ever reaches the file system by name.
#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>

class OvStreamDateTime
{
public:
    static constexpr int MaxOffsetSeconds = 18 * 3600;
    // The range Qt allows for a custom zone.
    static constexpr int MaxZoneOffsetSeconds = 14 * 3600;
    static constexpr int MaxZoneIdLength = 64;
    static constexpr int MaxZoneTextLength = 256;

    // Each reads one value. On bad data the stream's status becomes
    // ReadCorruptData (ReadPastEnd when the data ends) and `error` says why.
    static bool readDate(QDataStream &stream, QDate &date, QString *error = nullptr);
    static bool readTime(QDataStream &stream, QTime &time, QString *error = nullptr);
    static bool readDateTime(QDataStream &stream, QDateTime &dateTime, QString *error = nullptr);

    // True when readDateTime takes a zone of this id back: a plain zone name
    // (no path, no "..") that the system lists, or the system's own zone.
    static bool isAcceptedZoneId(const QByteArray &id);

    // The date-time as it can be written so that readDateTime takes it back:
    // a zone that would be refused becomes its fixed offset at that moment,
    // an invalid zone gives an invalid date-time. `changed` tells which.
    static QDateTime writableForm(const QDateTime &dateTime, bool *changed = nullptr);
};
