#include "displays/OvW2Edid.h"

OvW2Edid::OvW2Edid(const uint8_t *edid, size_t size)
{
    if (!edid || size < size_t(nameOffset + nameLength) || edid[nameOffset - 2] != 0xFC)
        return;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(edid + nameOffset), nameLength)
                             .section(QLatin1Char('\n'), 0, 0)
                             .trimmed();
    if (!text.startsWith(QLatin1String("W2")))
        return;
    m_isW2 = true;
    m_model = text.section(QLatin1Char('#'), 0, 0);
    bool ok = false;
    const int port = text.section(QLatin1Char('#'), 1, 1).toInt(&ok);
    m_port = ok && port >= 0 ? port : -1;
}
