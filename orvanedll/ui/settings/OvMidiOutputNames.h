#pragma once
// "MTCOutDevs": the names of the enabled MIDI outputs joined by ","; a
// comma or backslash inside a name is written after a backslash, so every
// name reads back whole. Header-only: the MIDI output reads it without the
// settings pages.
#include <QString>
#include <QStringList>

#include <utility>

namespace OvMidiOutputNames {

inline QString join(const QStringList &names)
{
    QStringList escaped;
    for (QString name : names)
        escaped << name.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char(','), QLatin1String("\\,"));
    return escaped.join(QLatin1Char(','));
}

inline QStringList split(const QString &joined)
{
    QStringList names;
    if (joined.isEmpty())
        return names;
    QString current;
    for (int i = 0; i < joined.size(); ++i) {
        const QChar c = joined[i];
        if (c == QLatin1Char('\\') && i + 1 < joined.size())
            current += joined[++i];
        else if (c == QLatin1Char(','))
            names << std::exchange(current, QString());
        else
            current += c;
    }
    names << current;
    return names;
}

} // namespace OvMidiOutputNames
