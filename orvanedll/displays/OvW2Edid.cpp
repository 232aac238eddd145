#include "displays/OvW2Edid.h"

#include <QByteArray>

namespace {

// The descriptor's text ends at its first zero byte; a monitor name ends
// its text with a line feed and pads it with spaces.
QByteArray nameBytes(const uint8_t *edid)
{
    const char *text = reinterpret_cast<const char *>(edid + OvW2Edid::nameOffset);
    int length = 0;
    while (length < OvW2Edid::nameLength && text[length] != '\0')
        ++length;
    return QByteArray(text, length);
}

} // namespace

OvW2Edid::OvW2Edid(const uint8_t *edid, size_t size)
{
    if (!edid || size < size_t(blockSize))
        return;
    const QByteArray raw = nameBytes(edid);
    if (!raw.startsWith("PSW2") && !raw.startsWith("W2"))
        return;
    m_isW2 = true;
    // The name's first line, without the padding.
    const QString name = QString::fromLocal8Bit(raw).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (name.startsWith(QLatin1String("PSW2")))
        readBuiltIn(name.toUpper());
    else
        readModelAndPort(name);
}

void OvW2Edid::readBuiltIn(const QString &name)
{
    m_model = name.left(6);
    if (name.size() < 6)
        return;
    const QChar digit = name.at(5);
    const int n = digit.isDigit() ? digit.digitValue() : 0;
    m_port = qMax(n - 1, 1);
}

// An external unit is "W2" with index 0, unless its name carries a model
// and a port after "#".
void OvW2Edid::readModelAndPort(const QString &text)
{
    const int hash = text.indexOf(QLatin1Char('#'));
    bool ok = false;
    const int port = hash > 0 ? text.mid(hash + 1).toInt(&ok) : -1;
    if (ok && port >= 0) {
        m_model = text.left(hash);
        m_port = port;
        return;
    }
    m_model = QStringLiteral("W2");
    m_port = 0;
}
