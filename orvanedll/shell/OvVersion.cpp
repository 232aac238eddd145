#include "shell/OvVersion.h"

#include <QStringList>

OvVersion::OvVersion(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    auto number = [&pieces](int index) { return pieces.at(index).trimmed().toInt(); };
    if (pieces.size() == 3) {
        parts = {{0, number(0)}, {1, number(1)}, {2, 0}, {3, number(2)}};
        count = 4;
        return;
    }
    count = pieces.size();
    for (int i = 0; i < pieces.size(); ++i)
        parts.insert(i, number(i));
}

OvVersion::OvVersion(const QByteArray &text)
    : OvVersion(QString::fromLocal8Bit(text))
{
}

bool OvVersion::operator==(const OvVersion &other) const
{
    const int last = qMax(count, other.count);
    for (int i = 0; i < last; ++i) {
        if (part(i) != other.part(i))
            return false;
    }
    return true;
}

bool OvVersion::isNewerThan(const OvVersion &other) const
{
    const int last = qMax(count, other.count);
    for (int i = 0; i < last; ++i) {
        if (part(i) != other.part(i))
            return part(i) > other.part(i);
    }
    return false;
}

QString OvVersion::toString() const
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(QString::number(part(i)));
    return texts.join(QLatin1Char('.'));
}
