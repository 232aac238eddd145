// Fuzz target: the bytes a peer writes on a station command channel. The
// first byte sets how many bytes each read delivers (1 to 256); the rest is
// the stream, split by the channel's lenient envelope reader under a small
// bound. The first record goes to the challenge and response as the channel
// opens; every later one is read as a command, request or reply. A record
// that reads writes back as a record that reads the same, its pack is taken
// only when it reads whole, and the buffer never passes the bound.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "envelope/OvEnvelopeReader.h"
#include "network/link/OvChannelRecords.h"
#include "network/link/OvLinkHandshake.h"

namespace {

constexpr qsizetype kCapacity = 8192;

void checkPack(const QByteArray &payload)
{
    OvDataPack pack;
    if (OvDataPack::tryFromByteArray(payload, pack)) {
        OvDataPack again;
        OvFuzz::require(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(pack), again));
    }
}

void readRecord(const QByteArray &record)
{
    qint32 kind = -1;
    if (!OvChannelRecords::kindOf(record, kind))
        return;
    if (kind == OvChannelRecords::CommandKind) {
        OvChannelRecords::Command command, back;
        if (!OvChannelRecords::read(record, command))
            return;
        OvFuzz::require(OvChannelRecords::read(OvChannelRecords::write(command), back));
        OvFuzz::require(back.type == command.type && back.payload == command.payload);
        checkPack(command.payload);
    } else if (kind == OvChannelRecords::RequestKind) {
        OvChannelRecords::Request request, back;
        if (!OvChannelRecords::read(record, request))
            return;
        OvFuzz::require(OvChannelRecords::read(OvChannelRecords::write(request), back));
        OvFuzz::require(back.sequence == request.sequence && back.type == request.type
                        && back.payload == request.payload && back.poll == request.poll
                        && back.waitMs == request.waitMs);
        checkPack(request.payload);
    } else if (kind == OvChannelRecords::ReplyKind) {
        OvChannelRecords::Reply reply, back;
        if (!OvChannelRecords::read(record, reply))
            return;
        OvFuzz::require(OvChannelRecords::read(OvChannelRecords::write(reply), back));
        OvFuzz::require(back.sequence == reply.sequence && back.text == reply.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = size_t(data[0]) + 1;
    OvEnvelopeReader reader(kCapacity, OvEnvelopeReader::Base64::Lenient);
    OvLinkHandshake handshake(OvLinkHandshake::Side::Accepting, QByteArrayLiteral("fuzz-secret"), true);
    bool first = true;
    for (size_t at = 1; at < size; at += chunk) {
        const size_t length = std::min(chunk, size - at);
        reader.append(QByteArray(reinterpret_cast<const char *>(data + at), int(length)));
        for (;;) {
            QByteArray record;
            const auto status = reader.next(&record);
            if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
                break;
            if (status != OvEnvelopeReader::Status::Record)
                continue;
            if (first) {
                QByteArray answer;
                // A peer without the secret is never taken as proven.
                OvFuzz::require(handshake.take(record, &answer, nullptr) != OvLinkHandshake::Outcome::Proven);
                first = false;
            }
            readRecord(record);
        }
        OvFuzz::require(reader.buffered() <= kCapacity);
        if (reader.overflowed())
            return 0;
    }
    return 0;
}
