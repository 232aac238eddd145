// Fuzz target: the text of a binding file in the application data folder
// as the OSC and DMX bindings managers read it at start-up (first byte 0:
// the OSC file, 1: the DMX file). Whatever the file holds, the table keeps
// exactly the 56 commands, an OSC binding keeps an address, a DMX binding a
// channel of -1 to 511, and the table writes a pack that reads back into
// the same table.
#include "control/external/OvBindingFile.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvOscManager.h"

#include "OvFuzzQt.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

namespace {

template <typename Manager>
auto readInto(const QByteArray &text, const QString &device, const QString &version)
{
    Manager manager;
    QString why;
    OvDataPack pack;
    if (OvBindingFile::fromText(text, device, version, &pack, &why))
        manager.fromPack(pack);
    OvFuzz::require(manager.invokeConfs().size() == 56);
    OvDataPack written;
    manager.toPack(written);
    Manager again;
    again.fromPack(written);
    OvFuzz::require(again.invokeConfs() == manager.invokeConfs());
    return manager.invokeConfs();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] & 1) {
        for (const DmxInvokeConf &conf : readInto<OvDmxManager>(text, QStringLiteral("Dmx"), QStringLiteral("1.1")))
            OvFuzz::require(conf.chno >= -1 && conf.chno < OvDmxManager::channelCount);
    } else {
        for (const OscInvokeConf &conf : readInto<OvOscManager>(text, QStringLiteral("OSC"), QStringLiteral("1.0")))
            OvFuzz::require(!conf.address.isEmpty());
    }
    return 0;
}
