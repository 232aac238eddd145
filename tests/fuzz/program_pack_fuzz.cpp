// Fuzz target: a program pack from a project file or a peer station (the
// pack's stream form), bound to a program and opened, so that its saved
// layers build layers and files; then merged and written back. Any bytes
// give a program, never a crash; every "file" pack of a layer that was built
// gives one file item, and the merged copy holds every layer again.
#include "OvFuzzQt.h"

#include "programs/OvProgramItem.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

int filePacksOf(const OvDataPack &layerList)
{
    int count = 0;
    for (const OvDataPack &layer : layerList.children()) {
        if (layer.name() != QLatin1String("layer"))
            continue;
        for (const OvDataPack &child : layer.children())
            count += child.name() == QLatin1String("file") ? 1 : 0;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    const int files = filePacksOf(pack.child(QStringLiteral("LayerList")));
    OvProgramItem program(QStringLiteral("{fuzz-program}"), QStringLiteral("fuzz"));
    program.setData(pack);
    program.open(nullptr, true);
    OvFuzz::require(program.fileCount() == files);
    const int layers = program.getLayers().size();
    const OvDataPack merged = program.merge({&program}, true);
    OvFuzz::require(merged.child(QStringLiteral("LayerList")).childCount() >= 2 * layers);
    OvDataPack written;
    program.packdata(written);
    program.close();
    return 0;
}
