#include "control/external/OSCVal.h"

#include "control/external/OSCBlob.h"
#include "control/external/OSCFloat32.h"
#include "control/external/OSCInt32.h"
#include "control/external/OSCString.h"

std::unique_ptr<OSCVal> OSCVal::create(char tag)
{
    switch (tag) {
    case 'i': return std::make_unique<OSCInt32>();
    case 'f': return std::make_unique<OSCFloat32>();
    case 's': return std::make_unique<OSCString>();
    case 'b': return std::make_unique<OSCBlob>();
    default: return nullptr;
    }
}

quint32 OSCVal::bigEndian32(const char *data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data);
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}
