// Fuzz target: the command-line hand-over message a second start sends over
// the local socket. Any bytes decode to a bounded argument list or are
// refused.
#include "shell/OvCommandLineHandOver.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), int(size));
    QStringList arguments;
    if (OvCommandLineHandOver::decode(message, &arguments) && arguments.size() > OvCommandLineHandOver::maxArguments)
        __builtin_trap();
    return 0;
}
