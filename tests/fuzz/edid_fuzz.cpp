// Fuzz target: a monitor's EDID as the kernel hands it over (any length up to
// the 4 KiB read), read for its display name by the host's screen registry
// and for a W2 processor's model and port by the output manager. Neither may
// read outside the block, a name is at most the descriptor's 13 characters,
// and a W2 name always has its model.
#include "OvHostMonitorRegistry.h"

#include "displays/OvW2Edid.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray edid(reinterpret_cast<const char *>(data), int(size));
    if (OvHostMonitorRegistry::edidDisplayName(edid).size() > 13)
        __builtin_trap();
    const OvW2Edid w2(data, size);
    if (w2.isW2() && (w2.model().isEmpty() || w2.model().size() > OvW2Edid::nameLength))
        __builtin_trap();
    if (!w2.isW2() && (w2.port() != -1 || !w2.model().isEmpty()))
        __builtin_trap();
    return 0;
}
