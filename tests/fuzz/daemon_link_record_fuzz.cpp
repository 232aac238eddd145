// Fuzz target: the bytes the other program writes on the daemon link. The
// first byte sets how many bytes each read delivers (1 to 256); the rest is
// the stream, split by the link's strict envelope reader under a small
// bound. Every record is read as a command, request or reply as the link
// reads it; a command's pack is then read as a status report (13005) and as
// each command record; a command also read in place, as the link reads it,
// reads the same. A record that reads writes back as one that reads the
// same, a report written again reads back as the same machines, and the
// buffer never passes the bound.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "envelope/OvEnvelopeReader.h"
#include "remote/daemonlink/OvDaemonLinkRecords.h"
#include "remote/daemonlink/OvDaemonNetData.h"
#include "remote/daemonlink/OvOperateApp.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "remote/daemonlink/OvStartApp.h"
#include "remote/daemonlink/OvUpgradeApp.h"

namespace {

using namespace OvDaemonLib;

constexpr qsizetype kCapacity = 8192;

bool sameItem(const OvDaemonNetDataItem &a, const OvDaemonNetDataItem &b)
{
    return a.userName == b.userName && a.address == b.address && a.product == b.product
        && a.product_version == b.product_version && a.svn_version == b.svn_version && a.cpu_usage == b.cpu_usage
        && a.mem_usage == b.mem_usage && a.third_app == b.third_app && a.pwd == b.pwd && a.is_thin == b.is_thin;
}

void readReport(const OvDataPack &pack)
{
    OvDaemonNetData report;
    report.fromPack(pack);
    OvFuzz::require(report.items.size() <= OvDaemonNetData::maxItems);
    OvDataPack written;
    report.toPack(written);
    OvDaemonNetData again;
    again.fromPack(OvDataPack::fromByteArray(OvDataPack::toByteArray(written)));
    OvFuzz::require(again.items.size() == report.items.size());
    for (int i = 0; i < report.items.size(); ++i)
        OvFuzz::require(sameItem(again.items[i], report.items[i]));
}

void readCommandPack(const QByteArray &payload)
{
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(payload, pack))
        return;
    readReport(pack);
    OvStartApp start;
    start.fromPack(pack);
    OvOperateApp operate;
    operate.fromPack(pack);
    OvUpgradeApp upgrade;
    upgrade.fromPack(pack);
    OvRemoteLogInfo info;
    info.fromPack(pack);
}

void readRecord(const QByteArray &record)
{
    qint32 kind = -1;
    if (!OvDaemonLinkRecords::kindOf(record, kind))
        return;
    // The link reads its commands in place: as the record reads, or not at all.
    OvDaemonLinkRecords::Command inPlace;
    const bool readsInPlace = OvDaemonLinkRecords::readInPlace(record, inPlace);
    if (kind == OvDaemonLinkRecords::CommandKind) {
        OvDaemonLinkRecords::Command command, back;
        OvFuzz::require(readsInPlace == OvDaemonLinkRecords::read(record, command));
        if (!readsInPlace)
            return;
        OvFuzz::require(inPlace.type == command.type && inPlace.payload == command.payload
                        && inPlace.payload.isNull() == command.payload.isNull());
        OvFuzz::require(OvDaemonLinkRecords::read(OvDaemonLinkRecords::write(command), back));
        OvFuzz::require(back.type == command.type && back.payload == command.payload);
        // A command's envelope is its record wrapped.
        OvEnvelopeReader again(kCapacity * 2);
        again.append(OvDaemonLinkRecords::envelopeOf(command.type, command.payload));
        QByteArray rewrapped;
        OvFuzz::require(again.next(&rewrapped) == OvEnvelopeReader::Status::Record);
        OvFuzz::require(rewrapped == OvDaemonLinkRecords::write(command));
        readCommandPack(command.payload);
        return;
    }
    OvFuzz::require(!readsInPlace);
    if (kind == OvDaemonLinkRecords::RequestKind) {
        OvDaemonLinkRecords::Request request, back;
        if (!OvDaemonLinkRecords::read(record, request))
            return;
        OvFuzz::require(OvDaemonLinkRecords::read(OvDaemonLinkRecords::write(request), back));
        OvFuzz::require(back.sequence == request.sequence && back.type == request.type
                        && back.payload == request.payload && back.waitMs == request.waitMs);
        readCommandPack(request.payload);
    } else if (kind == OvDaemonLinkRecords::ReplyKind) {
        OvDaemonLinkRecords::Reply reply, back;
        if (!OvDaemonLinkRecords::read(record, reply))
            return;
        OvFuzz::require(OvDaemonLinkRecords::read(OvDaemonLinkRecords::write(reply), back));
        OvFuzz::require(back.sequence == reply.sequence && back.type == reply.type);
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
    OvEnvelopeReader reader(kCapacity);
    for (size_t at = 1; at < size; at += chunk) {
        const size_t length = std::min(chunk, size - at);
        reader.append(QByteArray(reinterpret_cast<const char *>(data + at), int(length)));
        for (;;) {
            QByteArray record;
            const auto status = reader.next(&record);
            if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
                break;
            if (status == OvEnvelopeReader::Status::Record)
                readRecord(record);
        }
        OvFuzz::require(reader.buffered() <= kCapacity);
        if (reader.overflowed())
            return 0;
    }
    return 0;
}
