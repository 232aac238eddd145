#include "project/OvLayoutVersion.h"

#include <QStringList>

#include <algorithm>

OvLayoutVersion::OvLayoutVersion(const QString &text)
{
    for (const QString &part : text.split(QLatin1Char('.')))
        parts.append(part.toInt());
}

bool OvLayoutVersion::isNewerThan(const OvLayoutVersion &other) const
{
    if (parts.size() != other.parts.size())
        return parts.size() > other.parts.size();
    return std::lexicographical_compare(other.parts.cbegin(), other.parts.cend(), parts.cbegin(), parts.cend());
}

QString OvLayoutVersion::toString() const
{
    QStringList texts;
    for (int part : parts)
        texts.append(QString::number(part));
    return texts.join(QLatin1Char('.'));
}
