#include "media/OvCityKeyMap.h"

#include "media/OvMediaLog.h"
#include "media/OvMediaPictures.h"

#include <QFile>
#include <QStringList>

const QString OvCityKeyMap::resourcePath = QStringLiteral(":/mediaitem/Resources/mediaItem/citykeys.txt");

OvCityKeyMap::OvCityKeyMap()
{
    OvMediaPictures::ensureLoaded();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcMedia) << "city key list" << resourcePath << "cannot be read:" << file.errorString();
        return;
    }
    read(QString::fromUtf8(file.readAll()));
}

OvCityKeyMap::OvCityKeyMap(FromText, const QString &text)
{
    read(text);
}

OvCityKeyMap OvCityKeyMap::fromText(const QString &text)
{
    return OvCityKeyMap(FromText{}, text);
}

void OvCityKeyMap::read(const QString &text)
{
    const QChar quote(u'"');
    for (const QString &pair : text.split(u',')) {
        const QStringList parts = pair.split(u':');
        // A piece without ":" names no city.
        if (parts.size() < 2)
            continue;
        const QString key = QString(parts.at(0)).remove(quote).trimmed();
        const QString name = QString(parts.at(1)).remove(quote).trimmed();
        if (!name.isEmpty() && !m_keys.contains(name))
            m_keys.insert(name, key);
    }
}

QString OvCityKeyMap::keyOf(const QString &name) const
{
    return m_keys.value(name);
}
