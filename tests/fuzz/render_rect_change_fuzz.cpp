// Fuzz target: the argument pack of the command that gives program media new
// areas and angles (type 510), as a peer station sends it (the pack's stream
// form). Any bytes give either every entry or none, never a crash: an entry
// taken has a finite area and angle, the three lists were of one length,
// and what was taken writes and reads back as itself.
#include "stage/OvRenderRectChangeArgs.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool sameEntries(const QList<OvRenderEditChangeItem> &a, const QList<OvRenderEditChangeItem> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).fileGuid != b.at(i).fileGuid || a.at(i).angle != b.at(i).angle
            || std::memcmp(&a.at(i).area, &b.at(i).area, sizeof(PointRect)) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    bool ok = false;
    const QList<OvRenderEditChangeItem> items = OvRenderRectChangeArgs::unpack(pack, &ok);
    if (!ok) {
        if (!items.isEmpty())
            __builtin_trap();
        return 0;
    }
    for (const OvRenderEditChangeItem &item : items) {
        if (!std::isfinite(item.angle))
            __builtin_trap();
        for (const DPOINT &corner : item.area.pt)
            if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
                __builtin_trap();
    }
    // Areas travel with six significant digits: once written they read back
    // the same every time.
    bool again = false;
    const QList<OvRenderEditChangeItem> written = OvRenderRectChangeArgs::unpack(OvRenderRectChangeArgs::pack(items), &again);
    bool third = false;
    const QList<OvRenderEditChangeItem> rewritten =
        OvRenderRectChangeArgs::unpack(OvRenderRectChangeArgs::pack(written), &third);
    if (!again || !third || written.size() != items.size() || !sameEntries(written, rewritten))
        __builtin_trap();
    return 0;
}
