// Fuzz target: a node record as a peer sends it or a setting stores it. The
// first byte picks the form: 0, the byte-array form with its table (a
// station's, magic 1234, or a daemon's, 3721); 1, a stream of several
// records in the plain form (the stored table of known peers); 2, the
// bounded short form. A record that reads has texts within their bounds and
// a table within its cap, and writes back as a record that reads the same.
#include "OvFuzzQt.h"

#include "envelope/OvRecordEnvelope.h"
#include "network/link/OvNetData.h"

#include <QDataStream>

namespace {

bool sameFields(const OvNetData &a, const OvNetData &b)
{
    return a.magic == b.magic && a.name == b.name && a.address == b.address && a.identifier == b.identifier
           && a.version == b.version && a.port == b.port && a.broadcast == b.broadcast
           && a.instanceText == b.instanceText && a.buildText == b.buildText
           && (a.isDaemon() || (a.role == b.role && a.bound == b.bound && a.boundKey == b.boundKey
                                && a.extraText == b.extraText && a.allowRelation == b.allowRelation));
}

void checkBounds(const OvNetData &record)
{
    OvFuzz::require(record.name.size() <= OvNetData::maxTextLength);
    OvFuzz::require(record.identifier.size() <= OvNetData::maxTextLength);
    OvFuzz::require(record.boundKey.size() <= OvNetData::maxKeyLength);
    OvFuzz::require(record.data.size() <= OvNetData::maxTableEntries);
}

void byteArrayForm(const QByteArray &bytes)
{
    OvNetData record;
    if (!OvNetData::fromByteArray(bytes, record))
        return;
    checkBounds(record);
    // A station record without an identifier is not sent on its own.
    if (record.magic == OvNetData::validMagic && record.identifier.isEmpty()) {
        OvFuzz::require(record.toByteArray(record.form).isEmpty());
        return;
    }
    OvNetData back;
    OvFuzz::require(OvNetData::fromByteArray(record.toByteArray(record.form), back));
    OvFuzz::require(sameFields(record, back));
    OvFuzz::require(back.data.keys() == record.data.keys());
    // A stored record takes what a received one says.
    OvNetData stored;
    stored.update(record);
    checkBounds(stored);
}

void plainStream(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(OvRecordEnvelope::streamVersion);
    for (int i = 0; i < 64 && !in.atEnd(); ++i) {
        OvNetData record;
        in >> record;
        if (in.status() != QDataStream::Ok)
            return;
        checkBounds(record);
        QByteArray again;
        {
            QDataStream out(&again, QIODevice::WriteOnly);
            out.setVersion(OvRecordEnvelope::streamVersion);
            out << record;
        }
        QDataStream reread(again);
        reread.setVersion(OvRecordEnvelope::streamVersion);
        OvNetData back;
        reread >> back;
        OvFuzz::require(reread.status() == QDataStream::Ok && reread.atEnd() && sameFields(record, back));
        OvFuzz::require(back.data.isEmpty());
    }
}

void shortForm(const QByteArray &bytes)
{
    OvNetData record;
    if (!OvNetData::fromShortBytes(bytes, record))
        return;
    checkBounds(record);
    OvFuzz::require(record.isValid());
    OvFuzz::require(record.toShortBytes() == bytes);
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
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (data[0] % 3) {
    case 0:
        byteArrayForm(bytes);
        break;
    case 1:
        plainStream(bytes);
        break;
    default:
        shortForm(bytes);
        break;
    }
    return 0;
}
