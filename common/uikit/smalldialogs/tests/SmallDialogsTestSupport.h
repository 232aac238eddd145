#pragma once
// Shared by the small dialog tests.
#include <QByteArray>
#include <QString>

namespace SmallDialogsTest {

// The settings file is a data stream: texts are stored as UTF-16 (big endian).
inline QByteArray streamText(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return bytes;
}

} // namespace SmallDialogsTest
