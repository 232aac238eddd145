#include "control/external/OSCFloat32.h"

#include <cstring>

int OSCFloat32::parse(const char *data, int available)
{
    if (available < 4)
        return -1;
    const quint32 bits = bigEndian32(data);
    std::memcpy(&m_value, &bits, sizeof m_value);
    return 4;
}
