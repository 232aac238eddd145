#include "control/external/OSCString.h"

#include <cstring>

int OSCString::parse(const char *data, int available)
{
    const void *end = available > 0 ? std::memchr(data, 0, size_t(available)) : nullptr;
    if (!end)
        return -1;
    const int length = int(static_cast<const char *>(end) - data);
    const int occupied = paddedTextSize(length);
    if (occupied > available)
        return -1;
    m_value = QString::fromLatin1(data, length);
    return occupied;
}
