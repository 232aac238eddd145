#pragma once
// The proof that a station knows another station's access password without
// the password, or anything it could be recovered from, leaving the owner.
// The owner keeps only the salted PBKDF2 hash of its password
// ("OrvanePassword", OvLockPassword) and publishes its salt recipe and a
// challenge made at its start; the asker derives the same key from the
// password its user entered and sends HMAC-SHA-256 under that key over a
// tag, the challenge and both stations' keys, so a proof fits one pair of
// stations and one run of the owner. The owner compares in constant time.
#include <QByteArray>
#include <QString>

namespace OvAccessProof {

constexpr int challengeBytes = 32;

QByteArray newChallenge();
// The asker's proof, from the password its user entered and the owner's
// published salt recipe; empty when the recipe is not one.
QByteArray prove(const QString &password, const QString &saltRecipe, const QByteArray &challenge,
                 const QString &askerKey, const QString &ownerKey);
// The same code from the owner's derived key.
QByteArray expected(const QByteArray &derivedKey, const QByteArray &challenge, const QString &askerKey,
                    const QString &ownerKey);
// Whether the proof matches the owner's stored hash.
bool accepts(const QString &storedHash, const QByteArray &challenge, const QString &askerKey,
             const QString &ownerKey, const QByteArray &proof);

} // namespace OvAccessProof
