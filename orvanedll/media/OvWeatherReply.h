#pragma once
// The texts of one reply of the weather web service, read from its XML body.
// The body comes from the network: its size, the number of list entries and
// the length of each text are bounded. Reading stops at the first XML
// error; what was read before it is kept and used.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct OvWeatherReply
{
    static constexpr int maxBodyBytes = 256 * 1024;
    static constexpr int maxListEntries = 64;
    static constexpr int maxTextLength = 512;

    // Reads the body; false (with the reason in error) when it is too large
    // (nothing is read) or not well-formed (the texts before the error are
    // kept; an empty body is not well-formed).
    bool parse(const QByteArray &body);

    QString city;
    QString temperature;   // wendu
    QString pm25;
    QString humidity;      // shidu
    QStringList winds;     // every fengli
    QStringList kinds;     // every type
    QStringList details;   // every detail under zhishus
    QString error;

    // The third detail text is the wear advice; empty when there are fewer.
    QString wearAdvice() const;
};
