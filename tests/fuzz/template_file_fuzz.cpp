// Fuzz target: a template file from the template folder (any program may
// have written it), read for its output layout. Any bytes read or are left
// out, never a crash; a layout that reads is written as a template again and
// reads back the same.
#include "OvFuzzQt.h"
#include "project/OvTemplateFile.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    OvDataPack layout;
    if (!OvTemplateFile::readLayout(bytes, layout))
        return 0;
    OvFuzz::require(layout.name() == QLatin1String("MonitorLayout"));
    const QByteArray written = OvTemplateFile::write(layout);
    if (written.isEmpty())
        return 0;
    OvDataPack again;
    OvFuzz::require(OvTemplateFile::readLayout(written, again));
    OvFuzz::require(again.compare(layout));
    return 0;
}
