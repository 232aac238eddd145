// Fuzz target: the proof of the access password that a peer daemon's
// command carries. Whatever pack the bytes make (or, when they make none,
// a pack that holds them), it passes for no key and
// no command without the proof made for it; signed, it passes once for its
// own type and target and then never again.
#include "app/OvPeerCommandProof.h"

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
    OvDataPack pack;
    // Bytes that make no pack are a value of one, so every input is signed.
    if (!OvDataPack::tryFromByteArray(bytes, pack)) {
        pack = OvDataPack();
        pack.setValue(QStringLiteral("connectName"), QString::fromUtf8(bytes));
        pack.setValue(QStringLiteral("proofMac"), bytes);
    }
    const QByteArray key(32, 'k');
    const qint64 now = 1700000000000;
    OvPeerCommandProof checker;
    QString why;
    OvFuzz::require(!checker.verify(pack, 1510, QStringLiteral("stage"), key, now, &why) && !why.isEmpty());
    OvPeerCommandProof::sign(pack, 1510, QStringLiteral("stage"), key, now);
    OvFuzz::require(!checker.verify(pack, 1511, QStringLiteral("stage"), key, now, &why));
    OvFuzz::require(checker.verify(pack, 1510, QStringLiteral("stage"), key, now, &why));
    OvFuzz::require(!checker.verify(pack, 1510, QStringLiteral("stage"), key, now, &why));
    return 0;
}
