#pragma once
// The proof that the sender of a peer command knows the access password of
// the machine it operates. The target keeps only the salted hash of its
// password ("OrvanePassword") and publishes its salt and count; the asking
// daemon derives the same hash from the password its user typed and signs
// with it: HMAC-SHA-256 over a fresh nonce, the time, the command type, the
// target's node name and the SHA-256 of the command's pack. The target
// takes a proof only once and only within the window around its clock.
// Neither the password nor the hash travels.
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class OvConfiger;

class OvPeerCommandProof
{
public:
    static constexpr qint64 windowMs = 30000;

    // The commands that change or read into the machine beyond its status:
    // upgrade, restart of the program, reboot, power-off, log download and
    // the auxiliary programs.
    static bool isGuarded(int type);

    // What a daemon publishes of its password: whether one is set, and the
    // salt and count the hash was made with.
    static OvDataPack publishedPassword(OvConfiger &settings);
    // This machine's key: the stored hash; empty without a password.
    static QByteArray localKey(OvConfiger &settings);
    // The key the password gives on the machine that published `published`;
    // empty when that machine has no password.
    static QByteArray keyFor(const QString &password, const OvDataPack &published);

    // Adds the proof to the pack (its values "proofNonce", "proofTime",
    // "proofMac").
    static void sign(OvDataPack &pack, int type, const QString &target, const QByteArray &key,
                     qint64 nowMs);

    // True when the pack carries a proof made with the key for this type and
    // target, within the window and not seen before; else false with the reason.
    bool verify(const OvDataPack &pack, int type, const QString &target, const QByteArray &key, qint64 nowMs,
                QString *why);

private:
    static QByteArray mac(const QByteArray &key, const QByteArray &nonce, qint64 timeMs, int type,
                          const QString &target, const OvDataPack &pack);
    void forgetOld(qint64 nowMs);

    QHash<QByteArray, qint64> seen;
};
