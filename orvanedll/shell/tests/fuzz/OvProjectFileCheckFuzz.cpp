// Fuzz target: the check of a project document named on the command line or
// handed over by a second start. It must answer Usable or Damaged for any
// bytes, without crashing or hanging.
#include "shell/OvProjectFileCheck.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString detail;
    const OvProjectFileCheck::Result result = OvProjectFileCheck::checkDocument(&buffer, &detail);
    if (result != OvProjectFileCheck::Usable && result != OvProjectFileCheck::Damaged)
        __builtin_trap();
    return 0;
}
