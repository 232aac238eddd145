// Fuzz target: program file, layer and replace records read from a data pack
// that came from a project file or a peer station (the pack's stream form).
// Any bytes give records with some values, never a crash; what was read
// writes every key again and keeps exactly one effects child; a GUID that
// cannot be read is made anew, never left empty; no effect keeps a picture
// reference (an address or a handle) in its picture parameter.
#include "programs/OvEffectImage.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "programs/st_ProgramFileReplaceStru.h"
#include "programs/st_ProgramLayerInfoStru.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QVariant>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    st_ProgramFileInfoStru file;
    file.fromPack(pack);
    st_ProgramLayerInfoStru layer;
    layer.fromPack(pack);
    st_ProgramFileReplaceStru entry;
    entry.fromPack(pack);

    // A GUID that reads as text is kept; one that does not is made anew.
    QVariant storedGuid = pack.value(QStringLiteral("guid"));
    const bool guidReads = !storedGuid.data_ptr().is_null && storedGuid.convert(QMetaType::QString)
        && !storedGuid.toString().trimmed().isEmpty();
    if (guidReads && file.guid != storedGuid.toString())
        __builtin_trap();

    if (OvEffectImage::stripReferences(file.effects) != 0)
        __builtin_trap();

    OvDataPack written;
    file.toPack(written);
    if (written.values().size() != 56 || written.runtimeValues().size() != 3 || written.childCount() != 1
        || file.guid.isEmpty())
        __builtin_trap();
    st_ProgramFileInfoStru again;
    again.fromPack(written);
    if (again.guid != file.guid || again.effects.childCount() != file.effects.childCount())
        __builtin_trap();
    OvDataPack other;
    layer.toPack(other);
    entry.toPack(other);
    return 0;
}
