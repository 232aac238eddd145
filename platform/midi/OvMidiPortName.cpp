#include "midi/OvMidiPortName.h"

#include <QRegularExpression>

namespace {
QString withoutNumbers(const QString &systemName)
{
    static const QRegularExpression numbers(QStringLiteral("\\s+\\d+:\\d+$"));
    QString name = systemName.trimmed();
    return name.remove(numbers);
}
} // namespace

QString OvMidiPortName::normalised(const QString &systemName)
{
    const QString name = withoutNumbers(systemName);
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return name;
    const QString client = name.left(colon);
    const QString port = name.mid(colon + 1);
    if (port.isEmpty() || port.startsWith(client))
        return client;
    return port;
}

bool OvMidiPortName::isOwn(const QString &systemName)
{
    return withoutNumbers(systemName).startsWith(QLatin1String(ownClientPrefix));
}
