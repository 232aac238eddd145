// Fuzzes the masking of stream addresses (from project files and peers'
// commands) with arbitrary text: it never fails, masking twice changes
// nothing more, and a masked address keeps everything but its password.
#include "logging/OvMaskedAddress.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString masked = OvMaskedAddress::masked(address);
    if (OvMaskedAddress::masked(masked) != masked)
        __builtin_trap();
    if (masked == address)
        return 0;
    // Some ":***@" of the result stands between a start and an end that the
    // address has as they are.
    bool kept = false;
    for (int at = masked.indexOf(QStringLiteral(":***@")); at >= 0 && !kept;
         at = masked.indexOf(QStringLiteral(":***@"), at + 1))
        kept = address.startsWith(masked.left(at + 1)) && address.endsWith(masked.mid(at + 4));
    if (!kept)
        __builtin_trap();
    return 0;
}
