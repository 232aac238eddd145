#include "datapack/OvKeyInterner.h"

#include <QHash>

QString OvKeyInterner::intern(QStringView text)
{
    const auto found = m_keys.find(text);
    if (found != m_keys.end())
        return found->second;
    QString key = text.toString();
    if (int(m_keys.size()) < MaxKeys && !key.isEmpty())
        m_keys.emplace(QStringView(key), key);
    return key;
}
