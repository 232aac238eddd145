// Fuzz target: media records read from a data pack that came from a project
// file or a peer station (the pack's stream form). Any bytes give a record
// with some values, never a crash; colours stay in range.
#include "media/st_SimulateClockMediaStru.h"
#include "media/st_SubtitleMediaStru.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    st_SubtitleMediaStru subtitle;
    subtitle.unpack(pack);
    st_SimulateClockMediaStru::_SimulateClockInfo clock;
    clock.unpack(pack);
    if (!subtitle.frontColor.isValid() || !subtitle.bkColor.isValid() || !clock.hourHandColor.isValid())
        __builtin_trap();
    // What was read can be written again.
    OvDataPack written;
    subtitle.pack(written);
    clock.pack(written);
    return 0;
}
