// Fuzz target: the payload of a media drag as every taker of one reads it
// (the group tabs, the views, the program canvas). Whatever the bytes, the
// reader stops at the data's end, keeps at most its bound of ids, and every
// id it keeps is GUID text that writes and reads back as itself.
#include "ui/medialibrary/OvMediaDragFormat.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QStringList ids = OvMediaDragFormat::idsOfPayload(bytes);
    if (ids.size() > OvMediaDragFormat::maxIds)
        std::abort();
    for (const QString &id : ids)
        if (!OvMediaDragFormat::isGuidText(id))
            std::abort();
    if (OvMediaDragFormat::idsOfPayload(OvMediaDragFormat::payload(ids)) != ids)
        std::abort();
    return 0;
}
