#include "datapack/OvStreamDateTime.h"

#include <QIODevice>
#include <QLocale>
#include <QTimeZone>

#include <limits>

namespace {

constexpr quint32 NullTimeMarker = 0xFFFFFFFFu;
constexpr quint32 MillisecondsPerDay = 86'400'000u;
constexpr qint8 SpecLocal = 0;
constexpr qint8 SpecUtc = 1;
constexpr qint8 SpecOffset = 2;
constexpr qint8 SpecZone = 3;
// The id under which Qt writes a zone made from a fixed offset or custom fields.
const QLatin1String CustomZoneMarker("OffsetFromUtc");

bool failRead(QDataStream &stream, QString *error, const QString &reason,
              QDataStream::Status status = QDataStream::ReadCorruptData)
{
    if (error && error->isEmpty())
        *error = reason;
    stream.setStatus(status);
    return false;
}

// True while the stream is sound; a status it set by itself becomes the error.
bool streamOk(QDataStream &stream, QString *error)
{
    if (stream.status() == QDataStream::Ok)
        return true;
    if (error && error->isEmpty()) {
        *error = stream.status() == QDataStream::ReadPastEnd ? QStringLiteral("the data ends early")
                                                              : QStringLiteral("damaged data");
    }
    return false;
}

// Zone ids are plain names: letters, digits and a few marks, parts joined
// with "/", none of them empty, "." or "..".
bool isPlainZoneName(const QByteArray &id)
{
    if (id.isEmpty() || id.size() > OvStreamDateTime::MaxZoneIdLength)
        return false;
    for (char c : id) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
            || c == '+' || c == '-' || c == '.' || c == '/' || c == ':';
        if (!plain)
            return false;
    }
    for (const QByteArray &part : id.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    return true;
}

bool readZoneText(QDataStream &stream, QString &text, QString *error)
{
    stream >> text;
    if (!streamOk(stream, error))
        return false;
    if (text.size() > OvStreamDateTime::MaxZoneTextLength)
        return failRead(stream, error, QStringLiteral("time zone text longer than %1 characters")
                                           .arg(OvStreamDateTime::MaxZoneTextLength));
    return true;
}

// A zone as Qt writes it: its id, or the custom form with all its fields.
bool readZone(QDataStream &stream, QTimeZone &zone, QString *error)
{
    QString first;
    if (!readZoneText(stream, first, error))
        return false;
    if (first != CustomZoneMarker) {
        const QByteArray id = first.toUtf8();
        if (!OvStreamDateTime::isAcceptedZoneId(id))
            return failRead(stream, error, QStringLiteral("time zone \"%1\" is not one this system lists")
                                               .arg(first.left(OvStreamDateTime::MaxZoneIdLength)));
        zone = QTimeZone(id);
        if (!zone.isValid())
            return failRead(stream, error, QStringLiteral("time zone \"%1\" cannot be loaded").arg(first));
        return true;
    }

    QString idText, name, abbreviation, comment;
    qint32 offset = 0;
    qint32 country = 0;
    if (!readZoneText(stream, idText, error))
        return false;
    stream >> offset;
    if (!streamOk(stream, error) || !readZoneText(stream, name, error) || !readZoneText(stream, abbreviation, error))
        return false;
    stream >> country;
    if (!streamOk(stream, error) || !readZoneText(stream, comment, error))
        return false;

    const QByteArray id = idText.toUtf8();
    if (!isPlainZoneName(id))
        return failRead(stream, error, QStringLiteral("time zone id \"%1\" is not a plain name")
                                           .arg(idText.left(OvStreamDateTime::MaxZoneIdLength)));
    if (OvStreamDateTime::isAcceptedZoneId(id)) {
        zone = QTimeZone(id);
    } else {
        if (offset < -OvStreamDateTime::MaxZoneOffsetSeconds || offset > OvStreamDateTime::MaxZoneOffsetSeconds)
            return failRead(stream, error, QStringLiteral("time zone offset of %1 s is out of range").arg(offset));
        if (country < 0 || country > int(QLocale::LastCountry))
            return failRead(stream, error, QStringLiteral("time zone country %1 is unknown").arg(country));
        zone = QTimeZone(id, offset, name, abbreviation, QLocale::Country(country), comment);
    }
    if (!zone.isValid())
        return failRead(stream, error, QStringLiteral("time zone \"%1\" is not valid").arg(idText));
    return true;
}

} // namespace

bool OvStreamDateTime::isAcceptedZoneId(const QByteArray &id)
{
    if (!isPlainZoneName(id))
        return false;
    return QTimeZone::isTimeZoneIdAvailable(id) || id == QTimeZone::systemTimeZoneId();
}

bool OvStreamDateTime::readDate(QDataStream &stream, QDate &date, QString *error)
{
    qint64 julianDay = 0;
    stream >> julianDay;
    if (!streamOk(stream, error))
        return false;
    // Out of range (the null date's marker among them) gives the null date.
    date = QDate::fromJulianDay(julianDay);
    return true;
}

bool OvStreamDateTime::readTime(QDataStream &stream, QTime &time, QString *error)
{
    quint32 milliseconds = 0;
    stream >> milliseconds;
    if (!streamOk(stream, error))
        return false;
    if (milliseconds == NullTimeMarker) {
        time = QTime();
        return true;
    }
    if (milliseconds >= MillisecondsPerDay)
        return failRead(stream, error, QStringLiteral("time of %1 ms is past the end of the day").arg(milliseconds));
    time = QTime::fromMSecsSinceStartOfDay(int(milliseconds));
    return true;
}

bool OvStreamDateTime::readDateTime(QDataStream &stream, QDateTime &dateTime, QString *error)
{
    if (stream.version() < QDataStream::Qt_5_2)
        return failRead(stream, error, QStringLiteral("date-times of stream version %1 are not read")
                                           .arg(stream.version()));
    QDate date;
    QTime time;
    qint8 zoneKind = 0;
    if (!readDate(stream, date, error) || !readTime(stream, time, error))
        return false;
    stream >> zoneKind;
    if (!streamOk(stream, error))
        return false;

    switch (zoneKind) {
    case SpecLocal:
        dateTime = QDateTime(date, time, Qt::LocalTime);
        return true;
    case SpecUtc:
        dateTime = QDateTime(date, time, Qt::UTC);
        return true;
    case SpecOffset: {
        qint32 offset = 0;
        stream >> offset;
        if (!streamOk(stream, error))
            return false;
        if (offset < -MaxOffsetSeconds || offset > MaxOffsetSeconds)
            return failRead(stream, error, QStringLiteral("offset of %1 s from UTC is out of range").arg(offset));
        dateTime = QDateTime(date, time, Qt::OffsetFromUTC, offset);
        return true;
    }
    case SpecZone: {
        QTimeZone zone;
        if (!readZone(stream, zone, error))
            return false;
        dateTime = QDateTime(date, time, zone);
        return true;
    }
    default:
        return failRead(stream, error, QStringLiteral("zone kind %1 is unknown").arg(int(zoneKind)));
    }
}

QDateTime OvStreamDateTime::writableForm(const QDateTime &dateTime, bool *changed)
{
    if (changed)
        *changed = false;
    if (dateTime.timeSpec() != Qt::TimeZone)
        return dateTime;
    // Qt cannot even write a date-time whose zone is invalid.
    if (!dateTime.timeZone().isValid()) {
        if (changed)
            *changed = true;
        return QDateTime();
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << dateTime;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    QDateTime back;
    if (readDateTime(in, back) && in.atEnd())
        return dateTime;
    if (changed)
        *changed = true;
    return dateTime.toOffsetFromUtc(dateTime.offsetFromUtc());
}
