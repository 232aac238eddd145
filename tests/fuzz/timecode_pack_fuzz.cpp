// Fuzz target: the project's "TimeCode" part as the time-code manager loads
// it, from the project file's XML (first byte even) or from a peer's
// data-stream copy with its run-time values (first byte odd). Every sequence
// loaded has a GUID and at most 10,000 entries sorted by moment with the
// unset ones last, the sequence in use is one of them or none, and what the
// manager saves loads back as the same sequences and the same one in use.
#include "commands/OvTimeCodeManager.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"

#include "OvFuzzQt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QXmlStreamWriter>

namespace {

void requireSoundOrders(const OvTimeCodeManager &manager)
{
    OvFuzz::require(manager.orderInUse() >= -1 && manager.orderInUse() < manager.orders().size());
    for (const TimeCodePreplansOrder__ &order : manager.orders()) {
        OvFuzz::require(!order.guid.isEmpty());
        OvFuzz::require(order.preplans.size() <= TimeCodePreplansOrder__::mostEntries);
        for (int i = 1; i < order.preplans.size(); ++i) {
            const TimeCodePreplan__ &before = order.preplans.at(i - 1);
            const TimeCodePreplan__ &after = order.preplans.at(i);
            OvFuzz::require(!after.isValidMoment() || (before.isValidMoment() && before.momentMs() <= after.momentMs()));
        }
    }
}

OvDataPack seedPack(bool legacy)
{
    OvDataPack part;
    part.setName(QStringLiteral("TimeCode"));
    TimeCodePreplansOrder__ order(QStringLiteral("预案序列1"), QStringLiteral("{5d7a0d8e-1111-4a4b-9c9d-000000000001}"),
                                  {TimeCodePreplan__(QStringLiteral("{p2}"), 0, 5, 0, 0),
                                   TimeCodePreplan__(QStringLiteral("{p1}"), 0, 1, 0, 0), TimeCodePreplan__()});
    OvDataPack child;
    order.kpack(child);
    if (legacy)
        child.childAt(0).setValue(QStringLiteral("moment"), qlonglong(300000));
    part.appendChild(child);
    part.setRuntimeValue(QStringLiteral("runtime_curUseOrderGuid"), order.guid);
    return part;
}

void writeSeeds(const QString &path)
{
    const QDir folder(path);
    const auto write = [&folder](const char *name, char form, const QByteArray &bytes) {
        QFile out(folder.filePath(QStringLiteral("seed-") + QLatin1String(name)));
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(1, form) + bytes);
    };
    for (bool legacy : {false, true}) {
        const OvDataPack part = seedPack(legacy);
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        OvDataPackXml::write(writer, part);
        write(legacy ? "xml-numeric-moment" : "xml", 0, xml);
        write(legacy ? "stream-numeric-moment" : "stream", 1, OvDataPack::toByteArray(part));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QGuiApplication>();
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        writeSeeds(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS"));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    OvDataPack part;
    const bool read = data[0] & 1 ? OvDataPack::tryFromByteArray(bytes, part) : OvDataPackXml::readDocument(bytes, part);
    if (!read)
        return 0;
    OvTimeCodeManager *manager = OvTimeCodeManager::instance();
    manager->loadPack(part);
    requireSoundOrders(*manager);
    const QVector<TimeCodePreplansOrder__> loaded = manager->orders();
    const int inUse = manager->orderInUse();
    const OvDataPack saved = manager->toPack();
    manager->loadPack(OvDataPack::fromByteArray(OvDataPack::toByteArray(saved)));
    OvFuzz::require(manager->orders() == loaded);
    OvFuzz::require(manager->orderInUse() == inUse || loaded.isEmpty());
    manager->clear();
    return 0;
}
