#include "control/external/OSCBlob.h"

int OSCBlob::parse(const char *data, int available)
{
    if (available < 4)
        return -1;
    const qint32 size = qint32(bigEndian32(data));
    if (size < 0)
        return -1;
    const qint64 occupied = size == 0 ? 4 : 8 + 4 * ((qint64(size) - 1) / 4);
    if (occupied > available)
        return -1;
    m_value = QByteArray(data + 4, size);
    return int(occupied);
}
