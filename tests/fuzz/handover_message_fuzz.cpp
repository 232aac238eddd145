// Fuzz target: the message a second start hands to the running instance
// over its local socket. A message that decodes holds a bounded argument list
// and is in its one written form.
#include "OvFuzzQt.h"

#include "shell/OvCommandLineHandOver.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray message = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QStringList arguments;
    if (OvCommandLineHandOver::decode(message, &arguments)) {
        OvFuzz::require(arguments.size() <= OvCommandLineHandOver::maxArguments);
        OvFuzz::require(OvCommandLineHandOver::encode(arguments) == message);
    }
    return 0;
}
