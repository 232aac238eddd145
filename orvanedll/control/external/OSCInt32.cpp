#include "control/external/OSCInt32.h"

int OSCInt32::parse(const char *data, int available)
{
    if (available < 4)
        return -1;
    m_value = qint32(bigEndian32(data));
    return 4;
}
