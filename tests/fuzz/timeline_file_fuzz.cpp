// Fuzz target: the "timeline_file" clipboard of the time line, which any
// process can put on the system clipboard. Whatever its bytes, the read is a
// refusal with its reason and no cell, or a list of at most the cap of
// cells, each with a whole-number layer index, a start at or after the
// program's start, an instruction of a known kind or a file naming media
// the library holds (here: the ids that end in "known}").
#include "timeline/OvTimeClipboardPack.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const auto known = [](const QString &id) { return id.endsWith(QLatin1String("known}")); };
    QList<OvTimeClipboardPack::Entry> entries;
    QString why;
    if (!OvTimeClipboardPack::read(bytes, known, &entries, &why)) {
        OvFuzz::require(!why.isEmpty());
        OvFuzz::require(entries.isEmpty());
        return 0;
    }
    OvFuzz::require(!entries.isEmpty() && entries.size() <= OvTimeClipboardPack::mostCells);
    for (const OvTimeClipboardPack::Entry &entry : entries) {
        OvFuzz::require(entry.offsetTime >= 0);
        OvFuzz::require(entry.pack.isValid());
        if (entry.isControl) {
            const int kind = entry.pack.value(QStringLiteral("type")).toInt();
            OvFuzz::require(kind >= 0 && kind <= OvTimeClipboardPack::lastControlKind);
        } else {
            OvFuzz::require(known(entry.pack.valueText(QStringLiteral("resourceid"))));
        }
    }
    return 0;
}
