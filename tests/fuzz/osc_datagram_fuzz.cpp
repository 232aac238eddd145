// Fuzz target: a UDP datagram on the OSC input's port (first byte 0), or an
// OSC message record as the bindings manager reads it (first byte 1). A
// datagram that parses is a message with an address beginning with "/" and
// typed arguments of the four letters; its record reads back as the same
// message. A record reads into at most the bound of arguments.
#include "control/external/OscMessage.h"
#include "control/external/OvOscParser.h"

#include "OvFuzzQt.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

namespace {

void datagram(const QByteArray &bytes)
{
    const int kind = OvOscParser::packetKind(bytes);
    OvFuzz::require(kind >= -1 && kind <= 1);
    if (kind != 0)
        return;
    OscMessage message;
    if (!OvOscParser::parseMessage(bytes, message))
        return;
    OvFuzz::require(message.address.startsWith(QLatin1Char('/')));
    OvFuzz::require(message.arguments.size() <= bytes.size());
    for (const OscArgument &argument : message.arguments)
        OvFuzz::require(argument.type == 'i' || argument.type == 'f' || argument.type == 's' || argument.type == 'b');
    OscMessage again;
    OvFuzz::require(OscMessage::fromByteArray(message.toByteArray(), again));
    OvFuzz::require(again.address == message.address && again.arguments.size() == message.arguments.size());
    for (int index = 0; index < again.arguments.size(); ++index) {
        OvFuzz::require(again.arguments.at(index).type == message.arguments.at(index).type);
        // NaN is no equal of itself: compare the bytes of what was read.
        OvFuzz::require(again.toByteArray() == message.toByteArray());
    }
}

void record(const QByteArray &bytes)
{
    OscMessage message;
    const bool read = OscMessage::fromByteArray(bytes, message);
    OvFuzz::require(quint32(message.arguments.size()) <= OscMessage::maxArguments);
    if (!read)
        OvFuzz::require(message.arguments.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] & 1)
        record(bytes);
    else
        datagram(bytes);
    return 0;
}
