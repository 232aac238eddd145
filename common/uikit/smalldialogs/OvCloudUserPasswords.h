#pragma once
// Passwords of the cloud control users are only ever checked by this program,
// so only a salted, slow hash is kept: PBKDF2-HMAC-SHA-256, stored as
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64). The
// user list itself is OvCloudControlUserList.
#include <QString>

namespace OvCloudUserPasswords {

// New hashes use `defaultIterations`; stored hashes keep the count they were
// made with, so older ones (fewer iterations) still verify.
constexpr int defaultIterations = 600000;
QString hashPassword(const QString &password, int iterations = defaultIterations);
bool verifyPassword(const QString &password, const QString &stored);

// A stored hash in its parts: "pbkdf2-sha256$<iterations>$<salt>" (what a
// peer needs to derive the same key) and the derived key's bytes; both
// empty for a text that is no such hash.
QString saltSpec(const QString &stored);
QByteArray storedKey(const QString &stored);
// The key a password derives under a salt spec; empty for a bad spec.
QByteArray derivedKey(const QString &password, const QString &saltSpec);

}
